// The report's charts of an ensemble, each drawn into a plot area already
// set up: the bands of a quantity against ticks, the number of worlds still
// running, and the distribution of some ticks as a histogram.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "report/report_plot.h"
#include "run/ensemble.h"

namespace quorblet::report {

// Which band of the ensemble a chart shows (Ensemble::Population, or a
// measure's).
using BandOf = std::function<Band(const Ensemble& e, int point)>;

// At every kept sample tick with worlds running, the 10 to 90 per cent band
// filled in band_color up to the next sample tick, and the median as a line
// two pixels thick in median_color.
void DrawBands(Canvas& c, const Plot& p, const Ensemble& e, const BandOf& of, int band_color, int median_color);

// The highest end of the bands at the points where at least least worlds
// run; 0 where none do.
double HighestBand(const Ensemble& e, const BandOf& of, std::uint32_t least);

// The number of worlds still running: filled below in fill_color, its top
// edge in line_color.
void DrawRunning(Canvas& c, const Plot& p, const Ensemble& e, int fill_color, int line_color);

// How many of ticks fall in each bin of bin ticks from 0; the last bin
// takes every tick at or past its start.
std::vector<std::int64_t> BinCounts(const std::vector<std::int32_t>& ticks, double bin, int bins);

// One bar a bin: a black bar with color inside, as the screen's histogram.
void DrawBars(Canvas& c, const Plot& p, const std::vector<std::int64_t>& counts, double bin, int color);

}  // namespace quorblet::report
