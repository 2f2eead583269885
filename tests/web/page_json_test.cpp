// The page's messages: the JSON writer's text as JSON.parse reads it, and
// the controls' answers and ends as data.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "web/page_answer.h"
#include "web/page_json.h"

namespace quorblet {
namespace {

TEST(PageJson, StringsAreEscaped) {
  const struct {
    std::string text, json;
  } cases[] = {
      {"", "\"\""},
      {"plain words", "\"plain words\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"a\\b", "\"a\\\\b\""},
      {"line\nnext\ttab", "\"line\\u000anext\\u0009tab\""},
      {std::string("nul\0x", 5), "\"nul\\u0000x\""},
      {"caf\xc3\xa9", "\"caf\xc3\xa9\""},  // UTF-8 passes as it is
  };
  for (const auto& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.text;
}

// Commas depend on what came before at the same depth: none after an opening bracket or a key, one
// after a finished value, including an empty object or array.
TEST(PageJson, ValuesAndCommas) {
  // JSON has no NaN, so the writer gives null, which JSON.parse accepts. 1e-07 is valid too, as an
  // exponent may have leading zeros.
  JsonWriter json;
  json.BeginObject()
      .Field("n", 3)
      .Field("mean", 5.900908)
      .Field("tiny", 1e-7)
      .Field("nan", std::nan(""))
      .Field("yes", true)
      .Key("none")
      .Null()
      .Key("list")
      .BeginArray()
      .Int(1)
      .BeginObject()
      .EndObject()
      .BeginArray()
      .EndArray()
      .String("x")
      .EndArray()
      .EndObject();
  EXPECT_EQ(json.text(),
            "{\"n\":3,\"mean\":5.900908,\"tiny\":1e-07,\"nan\":null,\"yes\":true,\"none\":null,"
            "\"list\":[1,{},[],\"x\"]}");
}

TEST(PageAnswer, KindAndText) {
  // The text field is written even when no text is given, so a reader finds both fields in every
  // one of these answers.
  EXPECT_EQ(Answer(AnswerKind::quiet), "{\"kind\":\"quiet\",\"text\":\"\"}");
  EXPECT_EQ(Answer(AnswerKind::refused, "Not taken: x=\"1\""),
            "{\"kind\":\"refused\",\"text\":\"Not taken: x=\\\"1\\\"\"}");
  EXPECT_EQ(Answer(AnswerKind::pending, "p"), "{\"kind\":\"pending\",\"text\":\"p\"}");
  EXPECT_EQ(Answer(AnswerKind::said, "Saved"), "{\"kind\":\"said\",\"text\":\"Saved\"}");
}

TEST(PageAnswer, SavesByName) {
  EXPECT_EQ(SaveKindNamed("screen"), SaveKind::screen);
  EXPECT_EQ(SaveKindNamed("world"), SaveKind::world);
  EXPECT_EQ(SaveKindNamed("recording"), SaveKind::recording);
  // Names must match exactly: neither a number nor another letter case is accepted, and the answer
  // is then nullopt instead of a default kind.
  EXPECT_EQ(SaveKindNamed("0"), std::nullopt);
  EXPECT_EQ(SaveKindNamed("Screen"), std::nullopt);
}

// A failed recording takes precedence over the outcome: the same End::Full reads "full" in the
// second case and "failed" in the last. The tick and line pass through unchanged, while the detail
// "Birth - create" does not appear in the JSON.
TEST(PageAnswer, Ends) {
  const struct {
    Outcome o;
    bool failed;
    const char* json;
  } cases[] = {
      {Outcome{End::Key}, false, "{\"kind\":\"key\",\"tick\":500,\"line\":\"L\",\"cause\":\"a key stopped it\"}"},
      {Outcome{End::Full}, false,
       "{\"kind\":\"full\",\"tick\":500,\"line\":\"L\",\"cause\":\"the population table was full\"}"},
      {Outcome::out_of_memory("Birth - create"), false,
       "{\"kind\":\"out_of_memory\",\"tick\":500,\"line\":\"L\",\"cause\":\"memory ran out\"}"},
      {Outcome{End::Full}, true,
       "{\"kind\":\"failed\",\"tick\":500,\"line\":\"L\",\"cause\":\"the recording could not be written\"}"},
  };
  for (const auto& c : cases) {
    // A new writer for each case, since text() holds everything written to it so far.
    JsonWriter json;
    WriteEnd(json, EndOf(c.o, 500, "L", c.failed));
    EXPECT_EQ(json.text(), c.json);
  }
}

}  // namespace
}  // namespace quorblet
