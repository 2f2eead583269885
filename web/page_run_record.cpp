// A run's result and samples as exact text, and back.
#include "web/page_run_record.h"

#include <cstdio>
#include <cstdlib>

namespace quorblet {

namespace {

std::string Hex(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%a", v);
  return text;
}

}  // namespace

// "END TICK POPULATION MEAN STOPPED" (END the End's number), then a line
// "TICK POPULATION MEAN" a sample.
std::string RunRecord(const RunResult& r, const std::vector<PopulationSample>& samples) {
  std::string s = std::to_string(static_cast<int>(r.outcome.end)) + " " + std::to_string(r.end_tick) + " " +
                  std::to_string(r.population) + " " + Hex(r.mean_strength) + " " + (r.stopped ? "1" : "0") + "\n";
  for (const PopulationSample& p : samples) {
    s += std::to_string(p.tick) + " " + std::to_string(p.population) + " " + Hex(p.mean_strength) + "\n";
  }
  return s;
}

Result<RunOfRecord> ReadRunRecord(const std::string& record) {
  const char* at = record.c_str();
  bool good = true;
  // The next number of the record, from the text's start or after a space or a line's end.
  const auto whole = [&]() {
    char* end = nullptr;
    const long v = std::strtol(at, &end, 10);
    good = good && end != at;
    at = end;
    return v;
  };
  const auto real = [&]() {
    char* end = nullptr;
    const double v = std::strtod(at, &end);
    good = good && end != at;
    at = end;
    return v;
  };
  RunOfRecord run;
  const long end = whole();
  run.result.end_tick = static_cast<std::int32_t>(whole());
  run.result.population = static_cast<std::int32_t>(whole());
  run.result.mean_strength = real();
  run.result.stopped = whole() != 0;
  if (!good || end < 0 || end > static_cast<long>(End::OutOfMemory)) return Refused("not a run's record");
  run.result.outcome.end = static_cast<End>(end);
  while (good && *at == '\n' && at[1] != '\0') {
    PopulationSample p;
    p.tick = static_cast<std::int32_t>(whole());
    p.population = static_cast<std::int32_t>(whole());
    p.mean_strength = real();
    run.samples.push_back(p);
  }
  if (!good || *at != '\n' || at[1] != '\0') return Refused("not a run's record");
  return run;
}

}  // namespace quorblet
