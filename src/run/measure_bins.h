// The values of one measure at each of an ensemble's kept sample ticks,
// kept as counts: kBins bins from 0, each width wide (a power of two), the
// width doubled (two bins merged into one, at every point) whenever a value
// passes the last bin. Each value is binned as the samples print it, so the
// counts of a file read back are those of the runs themselves, and they do
// not depend on the order the values come in.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "run/band.h"
#include "sim/measures.h"

namespace quorblet {

class MeasureBins {
 public:
  static constexpr int kBins = 256;

  // The values of column part of measure m (named name), binned from the
  // least it can be (0, or -1 for fis).
  MeasureBins(Measure m, int part, std::string name);
  explicit MeasureBins(Measure m) : MeasureBins(m, 0, Info(m).name) {}

  Measure measure() const { return measure_; }
  const std::string& name() const { return name_; }
  int part() const { return part_; }
  // Room for points kept sample ticks (new ones empty).
  void Resize(int points);
  // Keeps points 0, 2, 4, ... as points 0, 1, 2, ...: kept of them.
  void KeepEverySecond(int kept);
  // One world's value at a point (none counted for no value).
  void Count(int point, double value);

  // The band of the values counted at a point; all 0 where none are.
  Band Percentiles(int point) const;
  Band Mean(int point) const;
  // The width of a bin.
  double width() const { return width_; }

 private:
  std::span<const std::uint32_t> Counts(int point) const;
  std::int64_t BinOf(double value);
  void Widen();
  // The value bin b stands for: the middle of the values it holds.
  double Offset() const;

  Measure measure_;
  int part_;
  std::string name_;
  double origin_;  // the value bin 0 starts at
  bool whole_;     // a count: its values whole numbers
  double width_;
  std::vector<std::uint32_t> counts_;  // kBins a point
  // The last value next to a bin's edge, and its bin at that width.
  double edge_value_ = -1.0, edge_width_ = 0.0;
  std::int64_t edge_bin_ = 0;
};

}  // namespace quorblet
