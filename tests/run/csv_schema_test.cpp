// The rows' schema: its headers and row text as the files hold them, and
// the fields read back (whole numbers, the ends' names, a line's fields).
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "run/csv_schema.h"
#include "sim/end_words.h"

namespace quorblet {
namespace {

// The order of the list carries no meaning: peak_population given before sd below still yields the
// sd column first.
Measures Of(std::vector<Measure> list) {
  Measures m;
  for (const Measure x : list) m.add(x);
  return m;
}

TEST(CsvSchema, WritesTheHeadersAndRowsTheFilesHold) {
  EXPECT_EQ(SingleRunHeader(), "tick,population,mean_strength\n");
  // died_out adds no column here, since it belongs to a whole run and not to one sample; sd beside
  // it still does.
  EXPECT_EQ(SingleRunHeader(Of({Measure::sd, Measure::died_out})), "tick,population,mean_strength,sd\n");
  EXPECT_EQ(RowsHeader("mating_exponent,", Of({Measure::peak_population, Measure::sd})),
            "mating_exponent,seed,end,end_tick,population,mean_strength,sd,peak_population,peak_tick\n");
  EXPECT_EQ(SamplesHeader("", Of({Measure::males})), "seed,tick,population,mean_strength,males\n");
  EXPECT_EQ(DumpHeader(), "slot,sex,strength,age,pregnant,x,y,direction,mom_strength,mom_sex,dad_strength,dad_sex\n");

  const PopulationSample s{75, 3, 2.5};
  EXPECT_EQ(SingleRunSampleRow(s), "75,3,2.500000\n");
  EXPECT_EQ(SampleRowText("0,", 12, s), "0,12,75,3,2.500000\n");
  // With the flag set, the strength is printed with 17 significant digits, enough to read the same
  // double back: 5.1 becomes 5.0999999999999996, where six decimals would give 5.100000.
  EXPECT_EQ(SampleRowText("0,", 12, {150, 2, 5.1}, true), "0,12,150,2,5.0999999999999996\n");
  // With nobody living, sd has no value and leaves its field empty, while males is a true count of
  // 0. The commas stay, so later columns keep their places.
  SampleMeasures nobody = NobodyLiving();
  EXPECT_EQ(SampleRowText("", 12, {150, 0, 0.0}, false, Of({Measure::sd, Measure::males}), &nobody),
            "12,150,0,0.000000,,0\n");

  SweepRow row;
  // The largest seed would come out as -1 if it passed through a signed type on its way to the
  // text.
  row.seed = UINT64_MAX;
  row.result.outcome = Outcome::out_of_memory("Birth - create");
  row.result.end_tick = 5;
  row.result.population = 2;
  row.result.mean_strength = 1.5;
  row.measures.peak_population = 200;
  row.measures.peak_tick = 0;
  EXPECT_EQ(ExperimentRowText("8,", row), "8,18446744073709551615,oom,5,2,1.500000\n");
  // died_out was never set, so its field is empty; peak_population fills two columns, and a peak
  // at tick 0 is printed as 0, not left out.
  EXPECT_EQ(ExperimentRowText("", row, Of({Measure::died_out, Measure::peak_population})),
            "18446744073709551615,oom,5,2,1.500000,,200,0\n");
}

TEST(CsvSchema, ReadsWholeNumbersAsTheRowsPrintThem) {
  const struct {
    const char* field;
    std::optional<std::int32_t> value;
  } cases[] = {
      {"700", 700},
      {"0", 0},
      {"-3", -3},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"2147483648", {}},
      {"-2147483649", {}},
      {"", {}},
      {"1.5", {}},
      {"12x", {}},
      {"x", {}},
      {"99999999999999999999", {}},
  };
  // Comparing optionals keeps a refused field apart from a field that reads as 0.
  for (const auto& c : cases) EXPECT_EQ(WholeField(c.field), c.value) << c.field;
}

TEST(CsvSchema, NamesEachEndAndReadsTheNameBack) {
  const struct {
    const char* name;
    std::optional<End> end;
  } cases[] = {
      {"full", End::Full}, {"oom", End::OutOfMemory}, {"ticks", End::None}, {"key", {}}, {"Full", {}}, {"", {}},
      {"full ", {}},
  };
  for (const auto& c : cases) {
    // Only the end is compared, and an unknown name must give no outcome at all: case and a
    // trailing space both count.
    const std::optional<Outcome> o = EndNamed(c.name);
    EXPECT_EQ(o ? std::optional<End>(o->end) : std::nullopt, c.end) << c.name;
    if (o) {
      EXPECT_STREQ(EndName(*o), c.name);
    }
  }
}

// Only the newline is dropped, so a carriage return stays in the last field. An empty line is one
// empty field, never none.
TEST(CsvSchema, SplitsALineIntoItsFields) {
  const struct {
    const char* line;
    std::vector<std::string> fields;
  } cases[] = {
      {"a,b,c\n", {"a", "b", "c"}}, {"a,b,c", {"a", "b", "c"}}, {"", {""}}, {"\n", {""}}, {",\n", {"", ""}},
      {"a,,b\n", {"a", "", "b"}},   {"a\r\n", {"a\r"}},
  };
  for (const auto& c : cases) EXPECT_EQ(CsvFields(c.line), c.fields) << c.line;
}

// --measure's help names every column a row or a sample can take (the
// alleles' as allele_0 ... allele_9).
TEST(CsvSchema, TheHelpNamesEveryMeasuresColumns) {
  const std::string help = MeasureHelp();
  Measures every;
  // Going through the enum by number brings a newly added measure under this check without a
  // change here.
  for (int k = 0; k < kMeasureCount; ++k) every.add(static_cast<Measure>(k));
  for (const MeasureColumn& c : MeasureColumns(every, true)) {
    // The help shortens the alleles to their first and last names, so the columns between them
    // cannot be found in it.
    if (c.measure == Measure::alleles && c.part > 0 && c.part < kAlleles - 1) continue;
    EXPECT_NE(help.find(c.name), std::string::npos) << c.name;
  }
  EXPECT_NE(help.find("allele_0 ... allele_9"), std::string::npos);
}

}  // namespace
}  // namespace quorblet
