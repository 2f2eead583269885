// The row readers' experiment, and their reading as --resume and a merge do it.
#include "small_plan.h"

#include "batch/experiment_file.h"
#include "fuzz_check.h"

namespace quorblet::fuzz {

namespace {

// Only a Bad read has its message checked; any other result passes and error is not looked at.
void HoldRead(Read r, const std::string& error) {
  if (r == Read::Bad) HoldRefusal(error);
}

}  // namespace

const ExperimentPlan& SmallPlan() {
  // Parsed once per process; the static keeps the returned reference valid for the readers built
  // from it.
  static const ExperimentPlan plan = [] {
    FileExperiment e;
    static_cast<void>(ReadExperimentText(  // a text that reads
        "seeds = \"1-3\"\nticks = 2000\nmeasure = \"variance\"\n[vary]\nmating_exponent = [0, 2]\n", "plan.toml", &e));
    ExperimentPlan p;
    p.world = e.world.world;
    p.grid = e.grid;
    // The seeds and ticks are dereferenced unchecked, so the text above must go on naming both.
    p.seeds = *e.seeds;
    p.ticks = *e.ticks;
    p.measures = e.measures;
    return p;
  }();
  return plan;
}

// Each row is read before its samples, because the samples reader needs that run's end tick; a
// result other than Line from either file ends the reading.
void ReadRows(RowReader& rows, SamplesReader* samples) {
  std::string error, text;
  Read r = rows.Header(&error);
  HoldRead(r, error);
  if (samples) {
    // Read even when the rows header did not give a Line, so a bad message from either header is
    // held.
    const Read s = samples->Header(&error);
    HoldRead(s, error);
    if (s != Read::Line) return;
  }
  for (std::size_t run = 0; r == Read::Line && run < SmallPlan().Runs(); ++run) {
    SweepRow row;
    r = rows.Next(run, &row, &text, &error);
    HoldRead(r, error);
    if (r == Read::Line && samples) {
      std::vector<PopulationSample> got;
      std::vector<SampleMeasures> measured;
      const Read s = samples->Next(run, row.result.end_tick, &got, &text, &error, &measured);
      HoldRead(s, error);
      if (s != Read::Line) return;
    }
  }
}

void ReadSamples(SamplesReader& samples) {
  std::string error, lines;
  Read r = samples.Header(&error);
  HoldRead(r, error);
  std::vector<PopulationSample> got;
  for (std::size_t run = 0; r == Read::Line && run < SmallPlan().Runs(); ++run) {
    // With no rows to tell where a run ended, each is taken to last the plan's full 2000 ticks.
    r = samples.Next(run, static_cast<std::int32_t>(SmallPlan().ticks), &got, &lines, &error);
    HoldRead(r, error);
  }
}

std::FILE* OpenText(const std::string& text) {
  if (text.empty()) return nullptr;
  return fmemopen(const_cast<char*>(text.data()), text.size(), "r");
}

void ReadFile(std::FILE* f, bool samples, bool exact) {
  if (samples) {
    SamplesReader reader(f, SmallPlan(), exact);
    ReadSamples(reader);
  } else {
    RowReader reader(f, SmallPlan());
    ReadRows(reader, nullptr);
  }
}

void ReadKindAndText(const std::uint8_t* data, std::size_t size, std::size_t keep,
                     void (*read)(unsigned char kind, const std::string& text)) {
  if (size == 0) return;
  const unsigned char kind = data[0];
  const std::string text = Text(data + 1, size - 1);
  read(kind, text);
  // The kind is captured so that the longer text takes the same path as the first; rows_fuzz keeps
  // 1 line and part_fuzz, whose stamp comes first, keeps 2.
  HoldLinear(text, TenTimesLines(text, keep), [kind, read](const std::string& t) { read(kind, t); });
}

ExperimentPlan PlanOf(const FileExperiment& e) {
  ExperimentPlan plan;
  plan.world = e.world.world;
  plan.grid = e.grid;
  plan.seeds = e.seeds.value_or(std::vector<std::uint64_t>{1});
  // A file that names no ticks leaves the plan its default length.
  if (e.ticks) plan.ticks = *e.ticks;
  plan.measures = e.measures;
  return plan;
}

}  // namespace quorblet::fuzz
