// The ensemble file's rows: each world's samples with its seed in front, the
// numbers printed exactly as the world's single run prints them.
#include "run/samples.h"

namespace quorblet {

PopulationSample SampleOf(const World& w) { return {w.time, w.Pop, w.MStr}; }

void WriteSampleRow(const PopulationSample& s, std::FILE* out) {
  std::fprintf(out, "%d,%d,%.6f\n", s.tick, s.population, s.mean_strength);
}

bool WriteSampleRows(std::uint64_t seed, const WorldSamples& samples, std::FILE* out) {
  bool ok = true;
  samples.ForEach([&](const PopulationSample& s) {
    if (std::fprintf(out, "%llu,%d,%d,%.6f\n", static_cast<unsigned long long>(seed), s.tick, s.population, s.mean_strength) < 0) ok = false;
  });
  return ok;
}

bool WriteSampleRows(const std::string& lead, std::uint64_t seed, const WorldSamples& samples, std::FILE* out) {
  if (lead.empty()) return WriteSampleRows(seed, samples, out);
  bool ok = true;
  samples.ForEach([&](const PopulationSample& s) {
    if (std::fprintf(out, "%s%llu,%d,%d,%.6f\n", lead.c_str(), static_cast<unsigned long long>(seed), s.tick, s.population, s.mean_strength) < 0)
      ok = false;
  });
  return ok;
}

bool WriteExactSampleRows(const std::string& lead, std::uint64_t seed, const WorldSamples& samples, std::FILE* out) {
  bool ok = true;
  samples.ForEach([&](const PopulationSample& s) {
    if (std::fprintf(out, "%s%llu,%d,%d,%.17g\n", lead.c_str(), static_cast<unsigned long long>(seed), s.tick, s.population, s.mean_strength) < 0)
      ok = false;
  });
  return ok;
}

}  // namespace quorblet
