// A run of the page's experiment as a worker hands it to the page's report:
// its result and samples as text, every number exact (the doubles in
// hexadecimal), and read back into the same values.
#pragma once

#include <string>
#include <vector>

#include "run/runner.h"
#include "run/samples.h"
#include "words/result.h"

namespace quorblet {

std::string RunRecord(const RunResult& result, const std::vector<PopulationSample>& samples);

struct RunOfRecord {
  RunResult result;
  std::vector<PopulationSample> samples;
};
// Refused for a record that RunRecord did not write.
Result<RunOfRecord> ReadRunRecord(const std::string& record);

}  // namespace quorblet
