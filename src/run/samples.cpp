// A world's sample as a run takes it, and as the runner writes it.
#include "run/samples.h"

#include "run/csv_schema.h"

namespace quorblet {

// Takes a sample from the world's current fields and prints samples as comma-separated rows. The
// multi-row writers leave the walk to WorldSamples::ForEach, so rows for ticks counted but not run
// come out like the taken ones.
PopulationSample SampleOf(const World& w) { return {w.time, w.Pop, w.MStr}; }

void WriteSampleRow(const PopulationSample& s, std::FILE* out) { std::fputs(SingleRunSampleRow(s).c_str(), out); }

}  // namespace quorblet
