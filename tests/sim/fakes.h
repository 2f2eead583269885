// A seam that records what the world reports.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/animal.h"
#include "sim/seam.h"
#include "sim/world.h"

namespace quorblet::testing {

// Keeps what a world reports through its seam so that a test can read it afterwards from the
// public fields. Counts and lists grow over the seam's whole life, while last_histogram holds the
// latest counts only.
class RecordingSeam : public Seam {
 public:
  struct SampleCall {
    std::int32_t tick, population;
    double mean_strength;
    int capacity;
  };

  void PaintLayout(int, int, int, int) override { calls.push_back("PaintLayout"); }
  void Draw(const _animal&) override { ++draws; }
  void Sampled(std::int32_t tick, std::int32_t population, double mean_strength, int capacity) override {
    samples.push_back({tick, population, mean_strength, capacity});
  }
  void Counted(const std::int16_t* Values, int) override {
    ++histograms;
    // Reads 20 values whatever the second argument says, so Values must point to at least that
    // many.
    for (int i = 0; i < 20; ++i) last_histogram[i] = Values[i];
  }

  int draws = 0;
  int histograms = 0;
  std::array<int, 20> last_histogram{};
  std::vector<SampleCall> samples;
  std::vector<std::string> calls;
};

// A creature with plain records, placed and aged as a test needs it.
inline Animal MakeCreature(World& w, double strength, int sex, double x, double y, int age) {
  // Both records carry the same strength, so their mean is the strength asked for; the creature's
  // sex comes from the second record.
  const Animal a =
      new _animal(new _DNA(strength, 0, 1800, 3800, 6500, 75), new _DNA(strength, sex, 1800, 3800, 6500, 75), 0, 0);
  a->x = x;
  a->y = y;
  a->age = age;
  w.Greeks[w.G++] = a;
  Reindex(w);
  return a;
}

}  // namespace quorblet::testing
