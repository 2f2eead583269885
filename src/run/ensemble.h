// The statistics of a sweep's worlds taken together, kept as counts so that
// a sweep of every seed needs little memory: at each sample tick, how many
// worlds still run, with the counts of their populations and mean strengths;
// and the ticks at which worlds filled the table or died out.
//
// Given measures, it counts their values too, at the same ticks and of the
// same worlds (those living there).
//
// A world still runs at a sample tick when that sample finds creatures
// living: a world leaves the ensemble when it fills its table (or runs out
// of memory) and also when it dies out, although its run goes on empty to
// its tick limit (a world that lives again is counted again). The
// population and strength bands are those of living worlds, and a world's
// "died out" tick is its first sample with nobody living after its last
// with somebody living: it died out there for good.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "run/band.h"
#include "run/measure_bins.h"
#include "run/runner.h"
#include "run/samples.h"

namespace quorblet {

// The strength bin (hundredths, rounded) of a mean strength as the samples
// print it (six decimals): a report drawn from a file read back bins the
// very values a report drawn from the runs themselves bins.
int StrengthBin(double mean_strength);

class Ensemble {
 public:
  static constexpr int kPopulationBins = 701;  // 0 to 700 creatures
  static constexpr int kStrengthBins = 901;    // mean strength in hundredths, 0 to 9
  // At most this many sample ticks are kept; a longer run keeps every
  // second one of them, then every fourth, and so on.
  static constexpr int kMaxPoints = 2048;

  Ensemble() = default;
  // One that keeps at most max_points sample ticks and counts populations
  // in bins of population_step creatures up to population_bins bins (the
  // last takes every larger one): the experiment's report keeps one a point.
  Ensemble(int max_points, int population_bins, int population_step)
      : max_points_(max_points), population_bins_(population_bins), population_step_(population_step) {}

  // Counts the values of the measures a sample has (of measures) as well,
  // a column at a time in the samples' order; before the first world is added.
  void CountMeasures(const Measures& measures);

  // Adds one world: every sample of its whole run, and how the run ended;
  // measured: the samples' measures (beside samples.taken) when they are
  // counted.
  void Add(const WorldSamples& samples, const RunResult& result, const std::vector<SampleMeasures>& measured = {});

  std::int64_t worlds() const { return worlds_; }
  std::int64_t filled() const { return filled_; }
  std::int64_t died_out() const { return died_out_; }
  std::int64_t ran_all() const { return ran_all_; }
  std::int64_t out_of_memory() const { return out_of_memory_; }

  // The ticks at which worlds filled the table, and those at which worlds
  // were first found with nobody living for good (or, when no sample found
  // it, their end tick), each sorted in increasing order.
  std::vector<std::int32_t> FilledTicks() const;
  std::vector<std::int32_t> DiedOutTicks() const;

  // The sample ticks kept, as points 0 to points() - 1.
  int points() const { return static_cast<int>(running_.size()); }
  std::int32_t PointTick(int point) const;
  // Worlds still running at the point's tick.
  std::uint32_t Running(int point) const { return running_[point]; }
  // Their populations and mean strengths (all 0 when none run).
  Band Population(int point) const;
  Band MeanStrength(int point) const;
  // The same as a mean with its 95 % interval (low, mean in median, high),
  // from the counts (to the bins' width), its ends kept within what the
  // quantity can be (0 to the last bin, 0 to 9); the interval is the mean's
  // own where fewer than two worlds run.
  Band PopulationMean(int point) const;
  Band MeanStrengthMean(int point) const;
  // The last sample tick at which some world still ran; 0 if none.
  std::int32_t LastRunningTick() const;

  // The measures' columns counted, and the bands of the m-th of them at a point.
  const std::vector<MeasureBins>& measures() const { return measures_; }
  Band MeasureBand(std::size_t m, int point) const { return measures_[m].Percentiles(point); }
  Band MeasureMean(std::size_t m, int point) const { return measures_[m].Mean(point); }

 private:
  int Count(const PopulationSample& s);  // its point, -1 for none
  int PointOf(std::int32_t tick);        // -1 for a tick between kept points
  void KeepEverySecond();
  std::span<const std::uint32_t> PopulationCounts(int point) const;
  std::span<const std::uint32_t> StrengthCounts(int point) const;

  int max_points_ = kMaxPoints;
  int population_bins_ = kPopulationBins;
  int population_step_ = 1;
  std::int64_t worlds_ = 0, filled_ = 0, died_out_ = 0, ran_all_ = 0, out_of_memory_ = 0;
  std::vector<std::int32_t> filled_ticks_, died_out_ticks_;
  int stride_ = 1;            // sample ticks from one point to the next
  int every_ = kSampleEvery;  // ticks from one sample to the next, the worlds'
  std::vector<std::uint32_t> running_;
  std::vector<std::uint32_t> population_;  // kPopulationBins a point
  std::vector<std::uint32_t> strength_;    // kStrengthBins a point
  std::vector<MeasureBins> measures_;
};

}  // namespace quorblet
