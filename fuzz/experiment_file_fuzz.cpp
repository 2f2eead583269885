// An experiment file's text, read as --experiment reads it: refused in one
// line, or read to an experiment whose record (FILE.experiment.toml, itself
// an experiment file) reads back to the same experiment and compares to it
// as the same.
#include <cstddef>
#include <cstdint>

#include "batch/experiment_file.h"
#include "batch/provenance.h"
#include "fuzz_check.h"
#include "small_plan.h"

using namespace quorblet;

namespace {

bool ReadText(const std::string& text, FileExperiment* e, std::string* error) {
  const Result<> read = ReadExperimentText(text, "e.toml", e);
  if (!read) *error = read.failure().line;
  return read.ok();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::Text(data, size);
  FileExperiment e;
  std::string error;
  if (!ReadText(text, &e, &error)) {
    fuzz::HoldRefusal(error);
  } else if (!e.grid.axes().empty() || e.seeds) {
    const ExperimentPlan plan = fuzz::PlanOf(e);
    const std::string record = ExperimentRecord(plan);
    fuzz::Hold(RecordDifferences(record, plan).empty(), "an experiment's record is its own", record);
    FileExperiment again;
    fuzz::Hold(ReadText(record, &again, &error), "a record reads as an experiment file", error + "\n" + record);
    const ExperimentPlan back = fuzz::PlanOf(again);
    fuzz::Hold(back.world == plan.world && back.seeds == plan.seeds && back.ticks == plan.ticks &&
                   back.measures == plan.measures && back.grid.Points() == plan.grid.Points() &&
                   back.grid.HeaderColumns() == plan.grid.HeaderColumns(),
               "a record reads back to the same experiment", record);
    for (std::size_t p = 0; p < plan.grid.Points() && p < 64; ++p) {
      fuzz::Hold(back.grid.Label(p) == plan.grid.Label(p), "a record's grid is the same grid", record);
    }
  }
  fuzz::HoldLinear(text, fuzz::TenTimesLines(text), [](const std::string& t) {
    FileExperiment f;
    std::string why;
    ReadText(t, &f, &why);
  });
  return 0;
}
