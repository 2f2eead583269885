// The experiment report's layout: a title, the two median charts side by
// side, the legend of the points with their died-out shares beside the
// spread of their end ticks, and a strip of counts along the bottom.
#include "report/experiment_report.h"

#include <algorithm>
#include <cstdio>

#include "report/report_charts.h"
#include "report/report_plot.h"
#include "toolkit/bevel.h"

namespace quorblet {

namespace {

using report::Plot;
using report::Text;

// One colour a shown point, each distinct on the plots' white.
constexpr int kPointColors[Comparison::kMostShown] = {1, 4, 2, 5, 6, 0, 9, 12, 3, 13, 10, 8};

constexpr int kPanelW = 310, kPanelH = 196;
constexpr int kLeftX = 6, kRightX = 323, kTopY = 18, kLowY = 222;
constexpr int kRowsTop = 22, kRowHeight = 14;  // the legend's and the end ticks' rows

void Panel(Machine& m, int x, int y, const std::string& caption) {
  Ridge(m, x, y, kPanelW, kPanelH, 1, 15);
  Text(m.gfx, x + 8, y + 6, caption, 0);
}

std::string Fit(std::string text, std::size_t chars) {
  if (text.size() > chars) text = text.substr(0, chars - 3) + "...";
  return text;
}

std::string Percent(double share) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", share);
  return text;
}

double Share(std::int64_t part, std::int64_t whole) { return whole > 0 ? 100.0 * part / whole : 0.0; }

// The point's values, "0, 0.001".
std::string Values(const Grid& grid, std::size_t point) {
  std::string s;
  const auto at = grid.Indices(point);
  for (std::size_t k = 0; k < at.size(); ++k) s += (k ? ", " : "") + grid.axes()[k].texts[at[k]];
  return s;
}

std::string Names(const Grid& grid) {
  std::string s;
  for (const GridAxis& a : grid.axes()) s += (s.empty() ? "" : ", ") + std::string(Info(a.param).name);
  return s;
}

struct TickAxis {
  double hi, step, unit;
  const char* caption;
};

TickAxis MakeTickAxis(const Comparison& c) {
  double last = 2 * kSampleEvery;
  for (std::size_t i = 0; i < c.shown().size(); ++i) {
    last = std::max<double>(last, c.Curves(i).LastRunningTick());
    last = std::max<double>(last, c.Ends(i).EndTick(100));
  }
  const double hi = report::RoundUp(last, 6);
  const double step = report::RoundStep(hi, 6);
  if (hi >= 10000) return {hi, step, 1000.0, "tick (thousands)"};
  return {hi, step, 1.0, "tick"};
}

void TickLabels(Graphics& g, const Plot& p, const TickAxis& t) {
  report::DrawXAxis(g, p, t.step, t.unit);
  Text(g, (p.left + p.right) / 2, p.bottom + 14, t.caption, 0, CENTER_TEXT);
}

void MedianPanel(Machine& m, int x, const char* caption, const Comparison& c, report::BandOf of, double y_hi,
                 double y_step, const TickAxis& t) {
  Graphics& g = m.gfx;
  Panel(m, x, kTopY, caption);
  const Plot p = report::MakePlot(x + 48, kTopY + 20, x + kPanelW - 10, kTopY + kPanelH - 26, t.hi, y_hi);
  report::DrawArea(g, p);
  report::DrawYAxis(g, p, y_step);
  bool any = false;
  for (std::size_t i = 0; i < c.shown().size(); ++i) {
    report::DrawMedian(g, p, c.Curves(i), of, kPointColors[i]);
    any = any || c.Curves(i).LastRunningTick() > 0;
  }
  TickLabels(g, p, t);
  if (!any) {
    Text(g, (p.left + p.right) / 2, (p.top + p.bottom) / 2, "no world reached a sample", 8, CENTER_TEXT,
         CENTER_TEXT);
  }
}

void Swatch(Graphics& g, int x, int y, int color) {
  g.setfillstyle(SOLID_FILL, 0);
  g.bar(x, y, x + 11, y + 7);
  g.setfillstyle(SOLID_FILL, color);
  g.bar(x + 1, y + 1, x + 10, y + 6);
}

void LegendPanel(Machine& m, const Comparison& c, const Grid& grid) {
  Graphics& g = m.gfx;
  Panel(m, kLeftX, kLowY, Fit("Points: " + Names(grid), 27));
  Text(g, kLeftX + kPanelW - 8, kLowY + 6, "died out", 0, RIGHT_TEXT);
  for (std::size_t i = 0; i < c.shown().size(); ++i) {
    const int y = kLowY + kRowsTop + static_cast<int>(i) * kRowHeight;
    Swatch(g, kLeftX + 8, y, kPointColors[i]);
    Text(g, kLeftX + 26, y, Fit(Values(grid, c.shown()[i]), 27), 0);
    const Tally& ends = c.Ends(i);
    Text(g, kLeftX + kPanelW - 8, y, Percent(Share(ends.died_out(), ends.runs())), kPointColors[i], RIGHT_TEXT);
  }
}

void EndTicksPanel(Machine& m, const Comparison& c, const TickAxis& t) {
  Graphics& g = m.gfx;
  Panel(m, kRightX, kLowY, "End ticks: 10-90%, median");
  const Plot p = report::MakePlot(kRightX + 12, kLowY + 18, kRightX + kPanelW - 10, kLowY + kPanelH - 26, t.hi, 1);
  report::DrawArea(g, p);
  for (std::size_t i = 0; i < c.shown().size(); ++i) {
    const Tally& ends = c.Ends(i);
    if (ends.runs() == 0) continue;
    const int y = kLowY + kRowsTop + static_cast<int>(i) * kRowHeight + 3;
    const int x10 = p.x.At(ends.EndTick(10)), x50 = p.x.At(ends.EndTick(50)), x90 = p.x.At(ends.EndTick(90));
    g.setfillstyle(SOLID_FILL, kPointColors[i]);
    g.bar(x10, y - 1, std::max(x10, x90), y + 1);
    g.setfillstyle(SOLID_FILL, 0);
    g.bar(std::max(p.left + 1, x50 - 1), y - 4, std::min(p.right - 1, x50 + 1), y + 4);
  }
  TickLabels(g, p, t);
}

void Counts(Machine& m, const Comparison& c, const ExperimentHeading& h) {
  Graphics& g = m.gfx;
  Ridge(m, kLeftX, 424, kRightX + kPanelW - kLeftX, 50, 1, 15);
  const Tally& all = c.All();
  const std::int64_t n = all.runs();
  const std::string line1 = std::to_string(n) + " runs: " + std::to_string(all.filled()) + " filled the table (" +
                            Percent(Share(all.filled(), n)) + "), " + std::to_string(all.died_out()) +
                            " died out (" + Percent(Share(all.died_out(), n)) + ")";
  const std::string line2 = "End tick: median " + std::to_string(all.EndTick(50)) + ", 10th percentile " +
                            std::to_string(all.EndTick(10)) + ", 90th percentile " + std::to_string(all.EndTick(90));
  Text(g, kLeftX + 8, 430, Fit(line1, 77), 0);
  Text(g, kLeftX + 8, 441, Fit(line2, 77), 0);
  Text(g, kLeftX + 8, 452, Fit("World: " + (h.world.empty() ? std::string("the classic world") : h.world), 77), 0);
  if (c.shown().size() < c.points()) {
    Text(g, kLeftX + 8, 463,
         Fit("Showing " + std::to_string(c.shown().size()) + " of the " + std::to_string(c.points()) +
                 " points, spread evenly from the first to the last.",
             77),
         4);
  } else {
    Text(g, kLeftX + 8, 463, "Showing every point.", 0);
  }
}

std::string Title(const Comparison& c, const ExperimentHeading& h) {
  std::string seeds = h.seeds;
  if (seeds.size() > 20) seeds = seeds.substr(0, 17) + "...";
  const std::string what = std::to_string(c.points()) + " points x seeds " + seeds + ", at most " +
                           std::to_string(h.ticks) + " ticks";
  if (c.All().runs() < h.planned) {
    return what + ": interrupted, " + std::to_string(c.All().runs()) + " of " + std::to_string(h.planned) + " run";
  }
  return Fit("QUORBLET experiment: " + what, 79);
}

}  // namespace

void DrawExperimentReport(Machine& m, const Comparison& c, const ExperimentHeading& heading) {
  Graphics& g = m.gfx;
  g.setfillstyle(SOLID_FILL, 7);
  g.bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
  Text(g, kScreenWidth / 2, 5, Title(c, heading), c.All().runs() < heading.planned ? 4 : 0, CENTER_TEXT);
  const TickAxis t = MakeTickAxis(c);
  const double pop_hi = report::RoundUp(std::max(c.capacity(), 1), 7);
  MedianPanel(m, kLeftX, "Population: median of the living", c, &Ensemble::Population, pop_hi, report::RoundStep(pop_hi, 7), t);
  MedianPanel(m, kRightX, "Mean strength: median, living", c, &Ensemble::MeanStrength, 9, 1, t);
  LegendPanel(m, c, *heading.grid);
  EndTicksPanel(m, c, t);
  Counts(m, c, heading);
}

}  // namespace quorblet
