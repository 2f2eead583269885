// A record beside an output (FILE.experiment.toml), compared as --resume
// and a merge compare it with the experiment being run: the experiment the
// record's own text makes when it reads as one (so that the two grow
// together), else a small experiment of a custom world. How they differ is
// one line of bounded length.
#include <cstddef>
#include <cstdint>

#include "batch/experiment_file.h"
#include "batch/provenance.h"
#include "fuzz_check.h"
#include "small_plan.h"

using namespace quorblet;

namespace {

ExperimentPlan PlanOf(const std::string& text) {
  static const std::string kSmall =
      "seeds = \"1-3\"\nticks = 1000\nmeasure = \"variance\"\nvelocity = 2\n"
      "[[change]]\ntick = 500\ndeath_max = 0.002\n[vary]\nmating_exponent = [0, 2]\n";
  FileExperiment e;
  if (!ReadExperimentText(text, "r.toml", &e)) {
    e = FileExperiment{};
    static_cast<void>(ReadExperimentText(kSmall, "small.toml", &e));  // a text that reads
  }
  return fuzz::PlanOf(e);
}

std::string Compare(const std::string& text) { return RecordDifferences(text, PlanOf(text)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::Text(data, size);
  const std::string differences = Compare(text);
  if (!differences.empty()) fuzz::HoldRefusal(differences);
  fuzz::HoldLinear(text, fuzz::TenTimesChanges(text), [](const std::string& t) { Compare(t); });
  return 0;
}
