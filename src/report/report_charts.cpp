// Bands, the running count and histogram bars of the report picture.
#include "report/report_charts.h"

#include <algorithm>

namespace quorblet::report {

namespace {

// The columns from point i's tick up to the next point's, at least one.
std::pair<int, int> Columns(const Plot& p, const Ensemble& e, int i) {
  // Each point owns the columns from its own tick to one short of the next point's, so
  // neighbouring bars neither overlap nor leave a gap. With ticks at columns 60 and 64, the first
  // point gets 60 to 63. The last point has no successor and gets a single column, and so does a
  // point whose successor lands on the same pixel.
  const int x0 = p.x.At(e.PointTick(i));
  const int x1 = i + 1 < e.points() ? p.x.At(e.PointTick(i + 1)) - 1 : x0;
  return {x0, std::max(x0, x1)};
}

void Bar(Canvas& c, int left, int top, int right, int bottom, int color) { c.Box(left, top, right, bottom, color); }

// A step line through the points where worlds still run, at the row y(i)
// across each point's columns; broken where none run.
template <typename RowOf>
void StepLine(Canvas& c, const Plot& p, const Ensemble& e, RowOf y_of, int color) {
  std::vector<Point> line;  // under way from the last point
  for (int i = 0; i < e.points(); ++i) {
    // A point with no worlds running ends the current polyline, so that no line is drawn across
    // the gap.
    if (e.Running(i) == 0) {
      if (!line.empty()) c.Line(line, color);
      line.clear();
      continue;
    }
    const auto [x0, x1] = Columns(p, e, i);
    const int y = y_of(i);
    line.push_back({x0, y});
    line.push_back({x1, y});
  }
  if (!line.empty()) c.Line(line, color);
}

}  // namespace

void DrawBands(Canvas& c, const Plot& p, const Ensemble& e, const BandOf& of, int band_color, int median_color) {
  for (int i = 0; i < e.points(); ++i) {
    if (e.Running(i) == 0) continue;
    const Band b = of(e, i);
    const auto [x0, x1] = Columns(p, e, i);
    Bar(c, x0, p.y.At(b.high), x1, p.y.At(b.low), band_color);
  }
  // The medians come after all the bands, as a later band would otherwise paint over the line. The
  // second pass, one row higher, makes it two pixels thick.
  for (const int dy : {0, -1}) {
    StepLine(
        c, p, e, [&](int i) { return p.y.At(of(e, i).median) + dy; }, median_color);
  }
}

double HighestBand(const Ensemble& e, const BandOf& of, std::uint32_t least) {
  double most = 0.0;
  for (int i = 0; i < e.points(); ++i) {
    // The floor of 1 keeps points without running worlds out even when least is 0.
    if (e.Running(i) >= std::max(least, 1u)) most = std::max(most, of(e, i).high);
  }
  return most;
}

void DrawRunning(Canvas& c, const Plot& p, const Ensemble& e, int fill_color, int line_color) {
  for (int i = 0; i < e.points(); ++i) {
    if (e.Running(i) == 0) continue;
    const auto [x0, x1] = Columns(p, e, i);
    Bar(c, x0, p.y.At(e.Running(i)), x1, p.bottom - 1, fill_color);
  }
  StepLine(
      c, p, e, [&](int i) { return p.y.At(e.Running(i)); }, line_color);
}

std::vector<std::int64_t> BinCounts(const std::vector<std::int32_t>& ticks, double bin, int bins) {
  std::vector<std::int64_t> counts(static_cast<std::size_t>(std::max(bins, 1)), 0);
  for (const std::int32_t t : ticks) {
    // The quotient is compared as a double, so a huge one is capped before the conversion to int.
    // With bin 100 and 5 bins, tick 250 goes to bin 2 and tick 730 to bin 4.
    const double k = t / bin;
    const int b = k >= bins ? bins - 1 : static_cast<int>(std::max(k, 0.0));
    ++counts[static_cast<std::size_t>(b)];
  }
  return counts;
}

void DrawBars(Canvas& c, const Plot& p, const std::vector<std::int64_t>& counts, double bin, int color) {
  for (std::size_t k = 0; k < counts.size(); ++k) {
    if (counts[k] == 0) continue;
    const int x0 = p.x.At(k * bin);
    const int x1 = std::max(x0, p.x.At((k + 1) * bin) - 1);
    // A count too small to show on the scale still gets a bar two rows high, so only empty bins
    // look empty.
    const int top = std::min(p.y.At(static_cast<double>(counts[k])), p.bottom - 2);
    const int base = p.bottom - 1;
    // An outline needs at least three columns to leave any inside. Narrower bars are filled solid
    // in color, since black edges would hide it.
    if (x1 - x0 >= 2) {
      Bar(c, x0, top, x1, base, 0);
      if (base - top >= 2) Bar(c, x0 + 1, top + 1, x1 - 1, base, color);
    } else {
      Bar(c, x0, top, x1, base, color);
    }
  }
}

}  // namespace quorblet::report
