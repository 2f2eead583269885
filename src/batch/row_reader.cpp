// Lines parsed and printed again: a line is the expected one when the
// numbers read from it print as the very same text.
#include "batch/row_reader.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "run/csv_schema.h"
#include "words/quote.h"
#include "words/seeds.h"

namespace quorblet {

namespace {

// A line as a message quotes it, without its newline.
std::string QuotedLine(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  return Quote(line);
}

// "run 5 (mating_exponent=2, seed 3)": a run as messages name it.
std::string RunName(const ExperimentPlan& plan, std::size_t run) {
  // Runs count from 0 in the code and from 1 in messages, so index 4 reads "run 5". An empty label
  // takes its comma with it, leaving only the seed in the brackets.
  const std::string label = plan.grid.Label(plan.PointOf(run));
  return "run " + std::to_string(run + 1) + " (" + (label.empty() ? "" : label + ", ") + "seed " +
         std::to_string(plan.SeedOf(run)) + ")";
}

// End and Torn pass through with *error untouched. Resumed::Open relies on this to tell a header
// cut short, which it writes again, from a whole but different one, which it refuses.
Read Expect(LineReader& lines, const std::string& expected, const char* what, std::string* error) {
  std::string line;
  const Read r = lines.Next(&line);
  if (r == Read::Bad) *error = lines.problem();
  if (r != Read::Line) return r;
  if (line != expected) {
    *error = std::string("its ") + what + " " + QuotedLine(line) + " is not this experiment's " + QuotedLine(expected);
    return Read::Bad;
  }
  return Read::Line;
}

}  // namespace

Read LineReader::Next(std::string* line) {
  line->clear();
  // The byte stays an int until it is tested, so that a 0xFF byte is not taken for EOF.
  for (int c; (c = getc_unlocked(f_)) != EOF;) {
    line->push_back(static_cast<char>(c));
    if (c == '\n') {
      // Only a whole line moves the offset. After a torn one it still marks the end of the last
      // newline, a place where the file can be cut.
      offset_ += static_cast<std::int64_t>(line->size());
      ++lines_;
      return Read::Line;
    }
    // Tested after the newline, which is thus not counted: 1048576 bytes and their newline still
    // pass, one more byte before it is Bad.
    if (line->size() > kMostLineBytes) {
      problem_ = "line " + std::to_string(lines_ + 1) + " runs on past 1 MB, longer than any line an experiment writes";
      return Read::Bad;
    }
  }
  return line->empty() ? Read::End : Read::Torn;
}

Read RowReader::Header(std::string* error) {
  return Expect(lines_, RowsHeader(plan_.grid, plan_.measures), "header", error);
}

// *row is assigned only when the result is Line, while *text holds whatever was read, even a torn
// or refused line.
Read RowReader::Next(std::size_t run, SweepRow* row, std::string* text, std::string* error) {
  const Read r = lines_.Next(text);
  if (r == Read::Bad) *error = lines_.problem();
  if (r != Read::Line) return r;
  const std::string lead = plan_.grid.Columns(plan_.PointOf(run));
  const auto bad = [&] {
    *error = "line " + std::to_string(lines_.lines()) + " " + QuotedLine(*text) + " is not " + RunName(plan_, run);
    return Read::Bad;
  };
  // A line shorter than the lead compares unequal too, so the substr below never starts past its
  // end.
  if (text->compare(0, lead.size(), lead) != 0) return bad();
  const auto f = CsvFields(std::string_view(*text).substr(lead.size()));
  // Seed, outcome, end tick, population and mean strength come first, then the measures. The count
  // must hold before the fields are indexed.
  if (f.size() != 5 + MeasureFields(plan_.measures, true)) return bad();
  const std::optional<std::uint64_t> seed = ParseSeed(f[0], kLastWideSeed);
  const std::optional<Outcome> end = EndNamed(f[1]);
  const std::optional<std::int32_t> end_tick = WholeField(f[2]), population = WholeField(f[3]);
  if (!seed || !end || !end_tick || !population) return bad();
  SweepRow got;
  got.seed = *seed;
  got.result.outcome = *end;
  got.result.end_tick = *end_tick;
  got.result.population = *population;
  got.result.mean_strength = std::strtod(f[4].c_str(), nullptr);
  if (!plan_.measures.empty() && !ReadRowMeasures(plan_.measures, f, 5, &got.measures)) return bad();
  // The seed and tick range need their own tests, as a wrong value would print back unchanged.
  // Printing again catches what parsing lets through, such as text after the number where strtod
  // stops.
  if (got.seed != plan_.SeedOf(run) || *end_tick < 0 || *end_tick > plan_.ticks ||
      ExperimentRowText(lead, got, plan_.measures) != *text) {
    return bad();
  }
  *row = std::move(got);
  return Read::Line;
}

Read SamplesReader::Header(std::string* error) {
  return Expect(lines_, SamplesHeader(plan_.grid, plan_.measures), "header", error);
}

// The run's row must be read first, since its end_tick sets how many lines are taken. With a
// sample every 100 ticks, an end at 350 takes ticks 100, 200 and 300; an end at 50 takes none and
// is still Line.
Read SamplesReader::Next(std::size_t run, std::int32_t end_tick, std::vector<PopulationSample>* samples,
                         std::string* text, std::string* error, std::vector<SampleMeasures>* measured) {
  samples->clear();
  if (measured) measured->clear();
  const Measures& measures = plan_.measures;
  const std::size_t fields = 4 + MeasureFields(measures, false);
  text->clear();
  const std::string lead = plan_.grid.Columns(plan_.PointOf(run));
  const std::uint64_t seed = plan_.SeedOf(run);
  std::string line;
  for (std::int32_t tick = plan_.sample_every; tick <= end_tick; tick += plan_.sample_every) {
    const Read r = lines_.Next(&line);
    if (r == Read::Bad) *error = lines_.problem();
    // Earlier samples of this run may already be read and counted in the offset, so a caller that
    // cuts the file must use the offset it saved after the last whole run.
    if (r != Read::Line) return r;
    const auto bad = [&] {
      *error = "line " + std::to_string(lines_.lines()) + " " + QuotedLine(line) + " is not the sample of tick " +
               std::to_string(tick) + " of " + RunName(plan_, run);
      return Read::Bad;
    };
    if (line.compare(0, lead.size(), lead) != 0) return bad();
    const auto f = CsvFields(std::string_view(line).substr(lead.size()));
    const std::optional<std::int32_t> population = f.size() == fields ? WholeField(f[2]) : std::nullopt;
    if (!population) return bad();
    const PopulationSample s{tick, *population, std::strtod(f[3].c_str(), nullptr)};
    SampleMeasures m;
    if (!measures.empty() && !ReadSampleMeasures(measures, f, 4, &m)) return bad();
    // The seed and tick fields are never parsed: the line is printed with the expected ones, so a
    // wrong value in either shows up here.
    if (SampleRowText(lead, seed, s, exact_, measures, &m) != line) return bad();
    samples->push_back(s);
    if (measured && !measures.empty()) measured->push_back(m);
    *text += line;
  }
  return Read::Line;
}

}  // namespace quorblet
