// An experiment file's (or a record's) output choices are taken only where
// the command line gives none, each by its own flag.
#include "batch/output_choices.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorblet {
namespace {

// The command line's choices as the batch runner's flags set them.
OutputChoices FromLine(const std::vector<const char*>& args, CLI::App& app) {
  // The options write straight into c, so the parse has to happen here, before c is returned; app
  // stays with the caller because TakeGiven takes it next.
  OutputChoices c;
  app.add_option("--sample-every", c.sample_every);
  app.add_option("--summary-at", c.summary_at);
  app.add_flag("--paired", c.paired);
  // The band is kept as a bool: the text ci sets it true and any other text sets it false, so
  // percentiles is a given choice that leaves the same value as no flag at all.
  app.add_option_function<std::string>("--band", [&c](const std::string& t) { c.band_ci = t == "ci"; });
  app.add_option("--points", c.points)->delimiter(',');
  // CLI11 takes the first entry of argv as the program's name, so the arguments under test start
  // at the second.
  std::vector<const char*> argv = {"prog"};
  argv.insert(argv.end(), args.begin(), args.end());
  app.parse(static_cast<int>(argv.size()), argv.data());
  return c;
}

TEST(OutputChoices, AFileGivesWhatTheCommandLineLeaves) {
  GivenChoices file;
  file.sample_every = 50;
  file.summary_at = 150;
  file.paired = true;
  file.band_ci = true;
  file.points = std::vector<std::int64_t>{2, 3};
  // A field departs from the file's value just where its own flag is on the line. With --band
  // percentiles it is the giving that counts, not the value: false from the line beats the file's
  // true.
  const struct {
    std::vector<const char*> line;
    std::int64_t sample_every;
    std::optional<std::int32_t> summary_at;
    bool paired, band_ci;
    std::vector<std::int64_t> points;
  } cases[] = {
      {{}, 50, 150, true, true, {2, 3}},
      {{"--sample-every", "25"}, 25, 150, true, true, {2, 3}},
      {{"--summary-at", "300"}, 50, 300, true, true, {2, 3}},
      {{"--band", "percentiles"}, 50, 150, true, false, {2, 3}},
      {{"--points", "1"}, 50, 150, true, true, {1}},
      {{"--paired"}, 50, 150, true, true, {2, 3}},
      {{"--sample-every", "25", "--summary-at", "75", "--band", "percentiles", "--points", "4,5"},
       25,
       75,
       true,
       false,
       {4, 5}},
  };
  for (const auto& c : cases) {
    CLI::App app;
    OutputChoices choices = FromLine(c.line, app);
    TakeGiven(app, file, &choices);
    const std::string line = c.line.empty() ? "(none)" : c.line[0];
    EXPECT_EQ(choices.sample_every, c.sample_every) << line;
    EXPECT_EQ(choices.summary_at, c.summary_at) << line;
    EXPECT_EQ(choices.paired, c.paired) << line;
    EXPECT_EQ(choices.band_ci, c.band_ci) << line;
    EXPECT_EQ(choices.points, c.points) << line;
  }
}

TEST(OutputChoices, NothingGivenLeavesTheDefaults) {
  CLI::App app;
  OutputChoices choices = FromLine({}, app);
  // An empty GivenChoices names no value, so the defaults have to survive the call.
  TakeGiven(app, GivenChoices{}, &choices);
  EXPECT_EQ(choices.sample_every, kSampleEvery);
  EXPECT_FALSE(choices.summary_at);
  EXPECT_FALSE(choices.paired);
  EXPECT_FALSE(choices.band_ci);
  EXPECT_TRUE(choices.points.empty());
}

TEST(OutputChoices, TheSummarysTickIsWrittenAsItIsGiven) {
  EXPECT_EQ(SummaryAtWord(kSummaryAtEnd), "end");
  EXPECT_EQ(SummaryAtWord(1500), "1500");
}

}  // namespace
}  // namespace quorblet
