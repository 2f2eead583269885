// Reading back an experiment's rows and samples: each line the one the
// experiment would write for its run, a torn last line told from a bad one,
// the measures' columns read with their empty fields, and a line that is not
// the run's named with its text quoted as every message quotes a user's text.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "batch/row_reader.h"

namespace quorblet {
namespace {

// A file of text, read from its start.
struct TextFile {
  // Runs before the constructor's body, so f is open, or null, by the time the body checks it. The
  // system deletes a tmpfile once it is closed, which the destructor does.
  std::FILE* f = std::tmpfile();
  explicit TextFile(const std::string& text) {
    EXPECT_NE(f, nullptr);
    std::fputs(text.c_str(), f);
    // The C library wants a repositioning between writing and reading one stream; without it the
    // reader would also start at the end of the text instead of its first byte.
    std::rewind(f);
  }
  ~TextFile() { std::fclose(f); }
};

// Seeds 7 and 9 to tick 20000, with the measures and the grid asked for.
ExperimentPlan Plan(std::vector<Measure> measures = {}, bool grid = false) {
  // With the grid there are two points times two seeds, four runs, in the order (0, 7), (0, 9),
  // (8, 7), (8, 9); without it just the two seeds.
  ExperimentPlan plan;
  plan.seeds = {7, 9};
  plan.ticks = 20000;
  for (const Measure m : measures) plan.measures.add(m);
  if (grid) plan.grid.Add(GridAxis{Param::mating_exponent, {0, 8}, {"0", "8"}});
  return plan;
}

// What reading a file's rows found: each read, its last error, and the rows.
struct Reading {
  // The header's read comes first, then one entry per run tried, so the last entry is what stopped
  // the reading.
  std::vector<Read> reads;
  std::string error;
  std::vector<SweepRow> rows;
};

Reading ReadRows(const ExperimentPlan& plan, const std::string& text) {
  TextFile file(text);
  RowReader reader(file.f, plan);
  Reading got;
  got.reads.push_back(reader.Header(&got.error));
  // Stops at the first read that isn't a Line, or once the plan's runs are used up: for two seeds
  // a good file gives three reads, and a file ending after one row gives Line, Line, End.
  for (std::size_t run = 0; got.reads.back() == Read::Line && run < plan.Runs(); ++run) {
    SweepRow row;
    std::string line;
    got.reads.push_back(reader.Next(run, &row, &line, &got.error));
    if (got.reads.back() == Read::Line) got.rows.push_back(row);
  }
  return got;
}

constexpr const char* kHeader = "seed,end,end_tick,population,mean_strength\n";
// The measures' columns follow the five fixed ones, and peak_population brings two, its own and
// peak_tick.
constexpr const char* kMeasuredHeader =
    "seed,end,end_tick,population,mean_strength,sd,males,died_out,peak_population,peak_tick\n";

TEST(RowReader, ReadsRowsAsTheyWereWritten) {
  // This order differs from kMeasuredHeader's, where sd precedes males: the columns don't follow
  // the order the measures were added in.
  const std::vector<Measure> measured = {Measure::males, Measure::sd, Measure::died_out, Measure::peak_population};
  struct Case {
    const char* what;
    ExperimentPlan plan;
    std::string text;
    std::vector<Read> reads;  // the header's, then each run's
    std::string error = "";   // the last read's, when it is Bad and this is given
  };
  // Stopping short is told apart: End when nothing follows, Torn when the last text lacks its
  // newline, even if the row is otherwise whole, and Bad for a finished line that doesn't fit the
  // run. Fitting means more than parsing: 012 equals 12 but isn't how 12 is printed, 20001 lies
  // past the plan's 20000 ticks, and 4294967299 is 2^32 + 3, which would pass for 3 if cut to 32
  // bits. An empty field is accepted for sd in a row with population 0 and for died_out, but not
  // for males or peak_population.
  const Case cases[] = {
      {"two rows",
       Plan(),
       std::string(kHeader) + "7,full,12,3,5.000000\n9,ticks,20000,0,0.000000\n",
       {Read::Line, Read::Line, Read::Line}},
      {"out of memory", Plan(), std::string(kHeader) + "7,oom,5,2,1.500000\n", {Read::Line, Read::Line, Read::End}},
      {"no rows", Plan(), kHeader, {Read::Line, Read::End}},
      {"no header", Plan(), "", {Read::End}},
      {"a torn header", Plan(), "seed,end,end_t", {Read::Torn}},
      {"a torn row",
       Plan(),
       std::string(kHeader) + "7,full,12,3,5.000000\n9,ticks,20",
       {Read::Line, Read::Line, Read::Torn}},
      {"a whole row without its newline",
       Plan(),
       std::string(kHeader) + "7,full,12,3,5.000000",
       {Read::Line, Read::Torn}},
      {"another header",
       Plan(),
       "seed,end,end_tick,population\n",
       {Read::Bad},
       "its header 'seed,end,end_tick,population' is not this experiment's "
       "'seed,end,end_tick,population,mean_strength'"},
      {"another seed",
       Plan(),
       std::string(kHeader) + "9,full,12,3,5.000000\n",
       {Read::Line, Read::Bad},
       "line 2 '9,full,12,3,5.000000' is not run 1 (seed 7)"},
      {"the second run's seed wrong",
       Plan(),
       std::string(kHeader) + "7,full,12,3,5.000000\n7,full,12,3,5.000000\n",
       {Read::Line, Read::Line, Read::Bad},
       "line 3 '7,full,12,3,5.000000' is not run 2 (seed 9)"},
      {"an end no row names", Plan(), std::string(kHeader) + "7,key,12,3,5.000000\n", {Read::Line, Read::Bad}},
      {"an end tick past the ticks",
       Plan(),
       std::string(kHeader) + "7,ticks,20001,0,0.000000\n",
       {Read::Line, Read::Bad}},
      {"a negative end tick", Plan(), std::string(kHeader) + "7,full,-1,3,5.000000\n", {Read::Line, Read::Bad}},
      {"a population past 32 bits",
       Plan(),
       std::string(kHeader) + "7,full,12,4294967299,5.000000\n",
       {Read::Line, Read::Bad}},
      {"a number not as printed", Plan(), std::string(kHeader) + "7,full,012,3,5.000000\n", {Read::Line, Read::Bad}},
      {"a mean strength not as printed", Plan(), std::string(kHeader) + "7,full,12,3,5.0\n", {Read::Line, Read::Bad}},
      {"a field short", Plan(), std::string(kHeader) + "7,full,12,3\n", {Read::Line, Read::Bad}},
      {"a field over", Plan(), std::string(kHeader) + "7,full,12,3,5.000000,\n", {Read::Line, Read::Bad}},
      {"the grid's values first",
       Plan({}, true),
       "mating_exponent,seed,end,end_tick,population,mean_strength\n0,7,full,12,3,5.000000\n0,9,full,13,3,5.000000\n"
       "8,7,ticks,20000,0,0.000000\n8,9,full,14,3,5.000000\n",
       {Read::Line, Read::Line, Read::Line, Read::Line, Read::Line}},
      {"another point's values",
       Plan({}, true),
       "mating_exponent,seed,end,end_tick,population,mean_strength\n8,7,full,12,3,5.000000\n",
       {Read::Line, Read::Bad},
       "line 2 '8,7,full,12,3,5.000000' is not run 1 (mating_exponent=0, seed 7)"},
      {"measures",
       Plan(measured),
       std::string(kMeasuredHeader) +
           "7,ticks,20000,0,0.000000,,0,16725,210,300\n9,full,900,700,5.500000,0.250000,351,,700,900\n",
       {Read::Line, Read::Line, Read::Line}},
      {"a count empty",
       Plan(measured),
       std::string(kMeasuredHeader) + "7,full,12,3,5.000000,0.250000,,,3,0\n",
       {Read::Line, Read::Bad}},
      {"a peak empty",
       Plan(measured),
       std::string(kMeasuredHeader) + "7,full,12,3,5.000000,0.250000,2,,,0\n",
       {Read::Line, Read::Bad}},
      {"a value no number",
       Plan(measured),
       std::string(kMeasuredHeader) + "7,full,12,3,5.000000,x,2,,3,0\n",
       {Read::Line, Read::Bad}},
      {"a value not as printed",
       Plan(measured),
       std::string(kMeasuredHeader) + "7,full,12,3,5.000000,0.25,2,,3,0\n",
       {Read::Line, Read::Bad}},
      {"a measure short",
       Plan(measured),
       std::string(kMeasuredHeader) + "7,full,12,3,5.000000,0.250000,2,,3\n",
       {Read::Line, Read::Bad}},
      {"measures the plan has not",
       Plan(),
       std::string(kHeader) + "7,full,12,3,5.000000,0.250000,2,,3,0\n",
       {Read::Line, Read::Bad}},
  };
  for (const Case& c : cases) {
    const Reading got = ReadRows(c.plan, c.text);
    EXPECT_EQ(got.reads, c.reads) << c.what;
    if (!c.error.empty()) {
      EXPECT_EQ(got.error, c.error) << c.what;
    }
  }
}

TEST(RowReader, HoldsTheValuesOfARow) {
  const Reading two = ReadRows(Plan(), std::string(kHeader) + "7,oom,12,3,5.250000\n9,full,900,700,5.500000\n");
  ASSERT_EQ(two.rows.size(), 2u);
  EXPECT_EQ(two.rows[0].seed, 7u);
  EXPECT_EQ(two.rows[0].result.outcome.end, End::OutOfMemory);
  EXPECT_EQ(two.rows[0].result.end_tick, 12);
  EXPECT_EQ(two.rows[0].result.population, 3);
  // Exact comparison works because 5.25 has an exact binary form.
  EXPECT_EQ(two.rows[0].result.mean_strength, 5.25);
  EXPECT_EQ(two.rows[1].result.outcome.end, End::Full);

  const Reading measured = ReadRows(Plan({Measure::died_out, Measure::peak_population, Measure::males}),
                                    "seed,end,end_tick,population,mean_strength,males,died_out,"
                                    "peak_population,peak_tick\n7,ticks,20000,0,0.000000,0,16725,210,300\n"
                                    "9,full,900,700,5.500000,351,,700,900\n");
  ASSERT_EQ(measured.rows.size(), 2u);
  // The word ticks, on a row that reached the plan's 20000, reads back as End::None, unlike full
  // and oom, which have values of their own.
  EXPECT_EQ(measured.rows[0].result.outcome.end, End::None);
  EXPECT_EQ(measured.rows[0].measures.died_out, std::optional<std::int32_t>(16725));
  EXPECT_EQ(measured.rows[0].measures.peak_population, 210);
  EXPECT_EQ(measured.rows[0].measures.peak_tick, 300);
  // The empty field in 351,,700,900 becomes no value at all, not 0; a run that ended with a
  // population of 700 has no died_out to give.
  EXPECT_EQ(measured.rows[1].measures.died_out, std::nullopt);
  EXPECT_EQ(measured.rows[1].measures.end.males, 351);
}

// What reading the samples of seed 7's run, which ended at end_tick, found.
Read ReadSamples(const std::string& text, std::int32_t end_tick, bool exact, std::vector<PopulationSample>* samples) {
  // The header is put on here, so a case lists sample lines alone.
  TextFile file("seed,tick,population,mean_strength\n" + text);
  const ExperimentPlan plan = Plan();
  // exact picks the number form the reader accepts: 2.500000 with six decimals when false, 2.5 or
  // 5.0999999999999996 in full when true.
  SamplesReader reader(file.f, plan, exact);
  std::string error, lines;
  EXPECT_EQ(reader.Header(&error), Read::Line) << error;
  return reader.Next(0, end_tick, samples, &lines, &error);
}

TEST(SamplesReader, ReadsARunsSamplesUpToItsEnd) {
  struct Case {
    const char* what;
    std::string text;
    std::int32_t end_tick;
    bool exact;
    Read read;
    std::size_t samples;
  };
  // Samples fall on multiples of 75, so the number due is end_tick / 75 rounded down: 74 gives 0,
  // 149 gives 1 and 150 gives 2. With end tick 150 and just the line for tick 75, the read is End,
  // not Bad.
  const Case cases[] = {
      {"two samples", "7,75,3,2.500000\n7,150,0,0.000000\n", 150, false, Read::Line, 2},
      {"none before the first sample tick", "", 74, false, Read::Line, 0},
      {"a tick between samples", "7,75,3,2.500000\n", 149, false, Read::Line, 1},
      {"in full", "7,75,3,2.5\n7,150,2,5.0999999999999996\n", 150, true, Read::Line, 2},
      {"rounded where full is kept", "7,75,3,2.500000\n", 75, true, Read::Bad, 0},
      {"a sample short", "7,75,3,2.500000\n", 150, false, Read::End, 1},
      {"a torn sample", "7,75,3,2.500000\n7,150,0,0.0", 150, false, Read::Torn, 1},
      {"another tick", "7,76,3,2.500000\n", 75, false, Read::Bad, 0},
      {"another seed", "9,75,3,2.500000\n", 75, false, Read::Bad, 0},
      {"a population no number", "7,75,x,2.500000\n", 75, false, Read::Bad, 0},
      {"a field over", "7,75,3,2.500000,1\n", 75, false, Read::Bad, 0},
  };
  for (const Case& c : cases) {
    std::vector<PopulationSample> samples;
    EXPECT_EQ(ReadSamples(c.text, c.end_tick, c.exact, &samples), c.read) << c.what;
    if (c.read == Read::Line) {
      EXPECT_EQ(samples.size(), c.samples) << c.what;
    }
  }
  std::vector<PopulationSample> full;
  ASSERT_EQ(ReadSamples("7,75,3,2.5\n7,150,2,5.0999999999999996\n", 150, true, &full), Read::Line);
  EXPECT_EQ(full[1].tick, 150);
  EXPECT_EQ(full[1].population, 2);
  // 5.0999999999999996 is 5.1 printed with 17 significant digits, enough to give back the same
  // double, so plain equality holds.
  EXPECT_EQ(full[1].mean_strength, 5.1);
}

TEST(RowReader, ABadLineIsQuotedEscapedAndCutWithItsLength) {
  const auto first_row_error = [](const std::string& line) {
    ExperimentPlan plan;
    plan.seeds = {7};
    return ReadRows(plan, kHeader + line).error;
  };
  // The control byte is shown as the four characters \x01, so the message stays printable.
  EXPECT_EQ(first_row_error("7,full,12,3,x\x01\n"), "line 2 '7,full,12,3,x\\x01' is not run 1 (seed 7)");
  const std::string digits(300, '1');
  // The text before the digits is 12 bytes, so a cut at 200 keeps 188 of the 300 digits, and the
  // length named is the whole line's, 12 + 300 = 312, without its newline.
  EXPECT_EQ(first_row_error("7,full,12,3," + digits + "\n"),
            "line 2 '7,full,12,3," + digits.substr(0, 200 - 12) + "...(312 bytes)' is not run 1 (seed 7)");
}

}  // namespace
}  // namespace quorblet
