// The experiment report's layout: a title, the two median charts side by
// side, the legend of the points with their died-out shares beside the
// spread of their end ticks, the two Kaplan-Meier curves of each point's
// time to fill and time to die out, a row of two more charts for every two
// measures counted, and a strip of counts along the bottom.
#include "report/experiment_report.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "report/report_charts.h"
#include "report/report_layout.h"
#include "report/report_plot.h"
#include "toolkit/wrap.h"

namespace quorblet {

namespace {

using report::Canvas;
using report::Plot;
using report::Point;
using report::Text;
using namespace report;  // the page's colours and places

// One colour a shown point, each at 3:1 or more against the plots' white
// (WCAG's contrast of graphics): the palette has nine, so the last three
// points take the first three again, told apart by their markers.
constexpr int kPointColors[Comparison::kMostShown] = {kBlue,      kRed,      kGreen,    kMagenta, kBrown, kBlack,
                                                      kLightBlue, kLightRed, kDarkGrey, kBlue,    kRed,   kGreen};
constexpr int kNote = kRed;  // the title of an interrupted experiment, the line of the points not all shown
constexpr int kStripLine2 = 441, kStripLine4 = 463;  // the strip's lines (the first and third: the page's)

constexpr int kRowsTop = 22, kRowHeight = 14;  // the legend's and the end ticks' rows

// A 5 x 5 marker a point, one bit a pixel, the top row first.
constexpr std::uint8_t kMarkers[Comparison::kMostShown][5] = {
    {0x1F, 0x11, 0x11, 0x11, 0x1F},  // square
    {0x11, 0x0A, 0x04, 0x0A, 0x11},  // cross
    {0x04, 0x0E, 0x1F, 0x0E, 0x04},  // diamond
    {0x04, 0x04, 0x1F, 0x04, 0x04},  // plus
    {0x04, 0x0A, 0x11, 0x1F, 0x00},  // triangle
    {0x1F, 0x1F, 0x1F, 0x1F, 0x1F},  // block
    {0x0E, 0x11, 0x11, 0x11, 0x0E},  // ring
    {0x1F, 0x11, 0x0A, 0x04, 0x00},  // triangle down
    {0x00, 0x0E, 0x0E, 0x0E, 0x00},  // dot
    {0x11, 0x11, 0x1F, 0x11, 0x11},  // H
    {0x1F, 0x04, 0x04, 0x04, 0x1F},  // I
    {0x15, 0x00, 0x15, 0x00, 0x15},  // dots
};
constexpr int kMarkerEvery = 40;  // columns between two markers of a line
constexpr int kThinBelow = 5;     // worlds under which a line is drawn thin

void Marker(Canvas& c, int x, int y, std::size_t kind, int color) {
  c.Pattern(x - 2, y - 2, 5, kMarkers[kind], 5, color);
}

// A marker kept within the white of a plot, clear of its outline.
void PlotMarker(Canvas& c, const Plot& p, Point q, std::size_t kind, int color) {
  Marker(c, std::clamp(q.x, p.left + 3, p.right - 3), std::clamp(q.y, p.top + 3, p.bottom - 3), kind, color);
}

// The columns from sample point k's tick up to the next one's.
std::pair<int, int> Columns(const Plot& p, const Ensemble& e, int k) {
  const int x0 = p.x.At(e.PointTick(k));
  const int x1 = k + 1 < e.points() ? p.x.At(e.PointTick(k + 1)) - 1 : x0;
  return {x0, std::max(x0, x1)};
}

// A step line through the sample points where worlds run, at row y_of(k),
// thick where thick(k) (the row above drawn too); markers every
// kMarkerEvery columns from offset. Each stretch of running points is one
// line: across a point's columns, then up or down at the next point's first.
template <typename RowOf, typename Thick>
void PointLine(Canvas& c, const Plot& p, const Ensemble& e, RowOf y_of, Thick thick, int color, bool dotted, int marker,
               int offset) {
  std::vector<Point> lines[2];  // the row, and the row above where thick
  std::vector<Point> marks;
  const auto add = [](std::vector<Point>& line, Point q) { line.push_back(q); };
  int next_marker = p.left + 1 + offset;
  int last_y = 0;
  for (int k = 0; k < e.points(); ++k) {
    if (e.Running(k) == 0) continue;
    const bool drawing = k > 0 && e.Running(k - 1) > 0;
    const auto [x0, x1] = Columns(p, e, k);
    const int y = y_of(k);
    const bool on = k + 1 < e.points() && e.Running(k + 1) > 0;
    for (int d = 0; d < 2; ++d) {
      if (d == 1 && !thick(k)) continue;
      std::vector<Point>& line = lines[d];
      if (line.empty() && drawing) add(line, {x0, last_y - d});
      add(line, {x0, y - d});
      if (on && (d == 0 || thick(k + 1))) {
        add(line, {Columns(p, e, k + 1).first, y - d});
      } else {
        add(line, {x1, y - d});
        c.Line(line, color, dotted);
        line.clear();
      }
    }
    if (marker >= 0) {
      while (next_marker < x0) next_marker += kMarkerEvery;
      for (; next_marker <= x1; next_marker += kMarkerEvery) marks.push_back({next_marker, y});
    }
    last_y = y;
  }
  for (const Point& q : marks) PlotMarker(c, p, q, static_cast<std::size_t>(marker), color);
}

void Panel(Canvas& c, int x, int y, const std::string& caption) {
  report::Ridge(c, x, y, kPanelW, kPanelH, kRaised, kWhite);
  Text(c, x + kCaptionX, y + kCaptionY, caption, kInk);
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
  for (const GridAxis& a : grid.axes()) {
    if (!s.empty()) s += ", ";
    s += Info(a.param).name;
  }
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

void TickLabels(Canvas& g, const Plot& p, const TickAxis& t) {
  report::DrawXAxis(g, p, t.step, t.unit);
  Text(g, (p.left + p.right) / 2, p.bottom + kTickCaptionBelow, t.caption, kInk, CENTER_TEXT);
}

void MedianPanel(Canvas& g, int x, int y, const std::string& caption, const Comparison& c, const report::BandOf& of,
                 double y_hi, double y_step, const TickAxis& t) {
  Panel(g, x, y, caption);
  const Plot p =
      report::MakePlot(x + kPlotLeft, y + kPlotTop, x + kPanelW - kPlotRight, y + kPanelH - kPlotBelow, t.hi, y_hi);
  report::DrawArea(g, p);
  report::DrawYAxis(g, p, y_step);
  bool any = false;
  // The bands first, dotted, then the lines over them.
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < c.shown().size(); ++i) {
      const Ensemble& e = c.Curves(i);
      const int color = kPointColors[i];
      if (pass == 0) {
        for (const bool high : {false, true}) {
          PointLine(
              g, p, e, [&](int k) { return p.y.At(high ? of(e, k).high : of(e, k).low); }, [](int) { return false; },
              color, true, -1, 0);
        }
        continue;
      }
      PointLine(
          g, p, e, [&](int k) { return p.y.At(of(e, k).median); },
          [&](int k) { return e.Running(k) >= static_cast<std::uint32_t>(kThinBelow); }, color, false,
          static_cast<int>(i), static_cast<int>(i) * 3);
      any = any || e.LastRunningTick() > 0;
    }
  }
  TickLabels(g, p, t);
  if (!any) {
    Text(g, (p.left + p.right) / 2, (p.top + p.bottom) / 2, "no world reached a sample", kDarkGrey, CENTER_TEXT,
         CENTER_TEXT);
  }
}

void Swatch(Canvas& g, int x, int y, int color, std::size_t marker) {
  g.Box(x, y, x + 11, y + 7, kInk);
  g.Box(x + 1, y + 1, x + 10, y + 6, kWhite);
  g.Box(x + 1, y + 3, x + 10, y + 4, color);
  Marker(g, x + 6, y + 4, marker, color);
}

// Where the legend's rows go: the shown points in the order their strength
// lines end (top first), each with its text lines and its row's top.
struct LegendRow {
  std::size_t index;  // of the shown points
  std::vector<std::string> lines;
  int y;
};

constexpr int kLineHeight = 10;

std::vector<LegendRow> LegendRows(const Comparison& c, const Grid& grid) {
  std::vector<LegendRow> rows;
  for (std::size_t i = 0; i < c.shown().size(); ++i) {
    rows.push_back({i, BreakLines(Values(grid, c.shown()[i]) + "  n=" + std::to_string(c.Ends(i).runs()), 27), 0});
  }
  // The last strength each line shows (none: at the bottom).
  const auto end_of = [&](std::size_t i) {
    const Ensemble& e = c.Curves(i);
    for (int k = e.points() - 1; k >= 0; --k) {
      if (e.Running(k) > 0) return e.MeanStrength(k).median;
    }
    return -1.0;
  };
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const LegendRow& a, const LegendRow& b) { return end_of(a.index) > end_of(b.index); });
  return rows;
}

int LineCount(const std::vector<LegendRow>& rows) {
  int lines = 0;
  for (const LegendRow& r : rows) lines += static_cast<int>(r.lines.size());
  return lines;
}

// The legend and the end ticks beside it: the row of panels below the
// first, as tall as the legend needs (kPanelH at least).
struct LowRow {
  std::vector<std::string> caption;
  std::vector<LegendRow> rows;
  int height = kPanelH;
};

// Below its last row the legend keeps kBelowRows free: the end ticks' marks
// of a row reach 10 below its top and stay above their plot's axis.
constexpr int kBelowRows = 27;

LowRow LayOutLowRow(const Comparison& c, const Grid& grid) {
  LowRow low;
  low.caption = BreakLines("Points: " + Names(grid), 27);
  low.rows = LegendRows(c, grid);
  const int first_y =
      std::max(kLowY + kCaptionY + static_cast<int>(low.caption.size()) * kLineHeight + 4, kLowY + kRowsTop);
  const int lines = LineCount(low.rows);
  // A legend longer than the panel makes the row taller.
  low.height = std::max(kPanelH, first_y - kLowY + lines * kLineHeight + kBelowRows);
  const int last_y = kLowY + low.height - kBelowRows;
  // Rows as far apart as the panel lets them be, up to kRowHeight.
  const int gap = low.rows.empty()
                      ? 0
                      : std::clamp((last_y - first_y - lines * kLineHeight) / static_cast<int>(low.rows.size()), 0,
                                   kRowHeight - kLineHeight);
  int y = first_y;
  for (LegendRow& r : low.rows) {
    r.y = y;
    y += static_cast<int>(r.lines.size()) * kLineHeight + gap;
  }
  return low;
}

void LegendPanel(Canvas& g, const Comparison& c, const LowRow& low) {
  report::Ridge(g, kLeftX, kLowY, kPanelW, low.height, kRaised, kWhite);
  for (std::size_t k = 0; k < low.caption.size(); ++k)
    Text(g, kLeftX + kCaptionX, kLowY + kCaptionY + static_cast<int>(k) * kLineHeight, low.caption[k], kInk);
  Text(g, kLeftX + kPanelW - kCaptionX, kLowY + kCaptionY, "died out", kInk, RIGHT_TEXT);
  for (const LegendRow& r : low.rows) {
    Swatch(g, kLeftX + 8, r.y, kPointColors[r.index], r.index);
    for (std::size_t k = 0; k < r.lines.size(); ++k)
      Text(g, kLeftX + 26, r.y + static_cast<int>(k) * kLineHeight, r.lines[k], kInk);
    const Tally& ends = c.Ends(r.index);
    Text(g, kLeftX + kPanelW - kCaptionX, r.y, Percent(Share(ends.died_out(), ends.runs())), kInk, RIGHT_TEXT);
  }
}

constexpr int kRanAllW = 40;  // the count of runs that ran all their ticks, right of the plot

void EndTicksPanel(Canvas& g, const Comparison& c, const TickAxis& t, const LowRow& low) {
  report::Ridge(g, kRightX, kLowY, kPanelW, low.height, kRaised, kWhite);
  Text(g, kRightX + kCaptionX, kLowY + kCaptionY, "Filled 10-90%; x: died out", kInk);
  Text(g, kRightX + kPanelW - kCaptionX, kLowY + kCaptionY, "ran all", kInk, RIGHT_TEXT);
  const Plot p = report::MakePlot(kRightX + 12, kLowY + 18, kRightX + kPanelW - kPlotRight - kRanAllW,
                                  kLowY + low.height - kPlotBelow, t.hi, 1);
  report::DrawArea(g, p);
  // Within the plot's frame, whatever the ticks.
  const auto x_of = [&](std::int32_t tick) { return std::clamp(p.x.At(tick), p.left + 3, p.right - 3); };
  for (const LegendRow& r : low.rows) {
    const std::size_t i = r.index;
    const int y = r.y + 3;
    const Tally& ends = c.Ends(i);
    // The runs that filled the table: when.
    if (ends.filled() > 0) {
      const int x10 = x_of(ends.FilledTick(10)), x50 = x_of(ends.FilledTick(50)), x90 = x_of(ends.FilledTick(90));
      g.Box(x10, y - 1, std::max(x10, x90), y + 1, kPointColors[i]);
      g.Box(x50 - 1, y - 4, x50 + 1, y + 4, kInk);
    }
    // Apart from them: where the died-out runs were first found empty.
    if (ends.died_out() > 0) {
      const int d10 = x_of(ends.DiedOutTick(10)), d50 = x_of(ends.DiedOutTick(50)), d90 = x_of(ends.DiedOutTick(90));
      g.Line({{d10, y + 5}, {std::max(d10, d90), y + 5}}, kPointColors[i], true);
      PlotMarker(g, p, {d50, y + 5}, 1, kLightRed);
    }
    // And how many ran all their ticks.
    Text(g, kRightX + kPanelW - kCaptionX, r.y, std::to_string(ends.ran_all()), kInk, RIGHT_TEXT);
  }
  TickLabels(g, p, t);
}

// A point's Kaplan-Meier curve: from 1 at tick 0, down at each event tick,
// to the last run's end; markers every kMarkerEvery columns from offset.
void SurvivalLine(Canvas& g, const Plot& p, const Survival& s, int color, std::size_t marker, int offset) {
  const std::vector<Survival::Step> steps = s.Steps();
  if (steps.empty()) return;
  std::vector<Point> line = {{p.x.At(0), p.y.At(1.0)}};
  double level = 1.0;
  for (const Survival::Step& step : steps) {
    const int x = p.x.At(step.tick);
    line.push_back({x, p.y.At(level)});
    level = step.surviving;
    line.push_back({x, p.y.At(level)});
  }
  g.Line(line, color);
  // The markers on the level the curve has at their column.
  std::size_t k = 0;
  level = 1.0;
  for (int x = p.left + 1 + offset; x <= line.back().x; x += kMarkerEvery) {
    for (; k < steps.size() && p.x.At(steps[k].tick) <= x; ++k) level = steps[k].surviving;
    PlotMarker(g, p, {x, p.y.At(level)}, marker, color);
  }
}

// The chance that a point's runs have not yet filled their table, or not
// yet died out, against ticks (survival.h).
void SurvivalPanel(Canvas& g, int x, int y, const std::string& caption, const Comparison& c,
                   const Survival& (Comparison::*of)(std::size_t) const, const TickAxis& t) {
  Panel(g, x, y, caption);
  // A little above 1, so that a curve that has not fallen shows clear of the frame.
  const Plot p =
      report::MakePlot(x + kPlotLeft, y + kPlotTop, x + kPanelW - kPlotRight, y + kPanelH - kPlotBelow, t.hi, 1.04);
  report::DrawArea(g, p);
  report::DrawYAxis(g, p, 0.2);
  for (std::size_t i = 0; i < c.shown().size(); ++i)
    SurvivalLine(g, p, (c.*of)(i), kPointColors[i], i, static_cast<int>(i) * 3);
  TickLabels(g, p, t);
}

// The measures' panels, two a row below the others, each as the strength's:
// the strength measures on its scale, the others on one that holds every
// shown point's band where its line is thick.
void MeasurePanels(Canvas& g, const Comparison& c, bool ci, const TickAxis& t, int dy) {
  if (c.shown().empty()) return;
  const std::vector<MeasureBins>& measures = c.Curves(0).measures();
  for (std::size_t m = 0; m < measures.size(); ++m) {
    const Measure measure = measures[m].measure();
    const report::BandOf of = [m, ci](const Ensemble& e, int k) {
      return ci ? e.MeasureMean(m, k) : e.MeasureBand(m, k);
    };
    double y_hi = 9, y_step = 1;
    if (measure != Measure::min_strength && measure != Measure::max_strength) {
      // The scale of the lines where they are drawn thick, else of all.
      double most = 0.0;
      for (const std::uint32_t least : {static_cast<std::uint32_t>(kThinBelow), 1u}) {
        for (std::size_t i = 0; i < c.shown().size(); ++i)
          most = std::max(most, report::HighestBand(c.Curves(i), of, least));
        if (most > 0.0) break;
      }
      y_hi = report::RoundUp(most, 5);
      y_step = report::RoundStep(y_hi, 5);
    }
    const std::string caption = measures[m].name() + (ci ? ": mean, 95% interval" : ": median, 10-90%");
    MedianPanel(g, m % 2 == 0 ? kLeftX : kRightX, kLowY + dy + kRowPitch * static_cast<int>(m / 2 + 2), caption, c, of,
                y_hi, y_step, t);
  }
}

void Counts(Canvas& g, const Comparison& c, const ExperimentHeading& h, int dy) {
  report::Ridge(g, kLeftX, kStripY + dy, kRightX + kPanelW - kLeftX, kStripH, kRaised, kWhite);
  const Tally& all = c.All();
  const std::int64_t n = all.runs();
  const std::string line1 = std::to_string(n) + " runs: " + std::to_string(all.filled()) + " filled (" +
                            Percent(Share(all.filled(), n)) + "), " + std::to_string(all.died_out()) + " died out (" +
                            Percent(Share(all.died_out(), n)) + "), " + std::to_string(all.ran_all()) +
                            " ran all ticks";
  // Each end's own ticks: the median, and the 10th to the 90th percentile
  // in brackets.
  const auto spread = [](std::int32_t median, std::int32_t p10, std::int32_t p90, const char* percentiles) {
    return std::to_string(median) + " (" + percentiles + std::to_string(p10) + "-" + std::to_string(p90) + ")";
  };
  std::string line2;
  if (all.filled() > 0)
    line2 = "Filled at tick " + spread(all.FilledTick(50), all.FilledTick(10), all.FilledTick(90), "10-90%: ");
  if (all.died_out() > 0) {
    line2 += line2.empty()
                 ? "First found empty at tick " +
                       spread(all.DiedOutTick(50), all.DiedOutTick(10), all.DiedOutTick(90), "10-90%: ")
                 : ", found empty at " + spread(all.DiedOutTick(50), all.DiedOutTick(10), all.DiedOutTick(90), "");
  }
  if (line2.empty()) line2 = "No run filled the table or died out.";
  Text(g, kLeftX + kCaptionX, kStripLine1 + dy, Fit(line1, 77), kInk);
  Text(g, kLeftX + kCaptionX, kStripLine2 + dy, Fit(line2, 77), kInk);
  Text(g, kLeftX + kCaptionX, kStripLine3 + dy,
       Fit("World: " + (h.world.empty() ? std::string("the classic world") : h.world), 77), kInk);
  if (c.picked()) {
    std::string numbers;
    for (const std::size_t p : c.shown()) {
      if (!numbers.empty()) numbers += ',';
      numbers += std::to_string(p + 1);
    }
    Text(g, kLeftX + kCaptionX, kStripLine4 + dy,
         Fit("Showing points " + numbers + " of the " + std::to_string(c.points()) + " (--points).", 77), kNote);
  } else if (c.shown().size() < c.points()) {
    Text(g, kLeftX + kCaptionX, kStripLine4 + dy,
         Fit("Showing " + std::to_string(c.shown().size()) + " of the " + std::to_string(c.points()) +
                 " points, spread evenly from the first to the last.",
             77),
         kNote);
  } else {
    Text(g, kLeftX + kCaptionX, kStripLine4 + dy, "Showing every point.", kInk);
  }
}

std::string Title(const Comparison& c, const ExperimentHeading& h) {
  std::string seeds = h.seeds;
  if (seeds.size() > 20) seeds = seeds.substr(0, 17) + "...";
  const std::string what =
      std::to_string(c.points()) + " points x seeds " + seeds + ", at most " + std::to_string(h.ticks) + " ticks";
  if (c.All().runs() < h.planned) {
    return what + ": interrupted, " + std::to_string(c.All().runs()) + " of " + std::to_string(h.planned) + " run";
  }
  return Fit("QUORBLET experiment: " + what, 79);
}

}  // namespace

int ExperimentReportHeight(const Comparison& c, const Grid& grid) {
  const std::size_t measures = c.shown().empty() ? 0 : c.Curves(0).measures().size();
  return kScreenHeight + LayOutLowRow(c, grid).height - kPanelH + kRowPitch * static_cast<int>((measures + 1) / 2 + 1);
}

void DrawExperimentReport(Canvas& g, const Comparison& c, const ExperimentHeading& heading) {
  const int height = ExperimentReportHeight(c, *heading.grid);
  g.Box(0, 0, kScreenWidth - 1, height - 1, kPage);
  Text(g, kScreenWidth / 2, kTitleY, Title(c, heading), c.All().runs() < heading.planned ? kNote : kInk, CENTER_TEXT);
  const TickAxis t = MakeTickAxis(c);
  const bool ci = heading.ci;
  const report::BandOf population = ci ? &Ensemble::PopulationMean : &Ensemble::Population;
  // The population's scale holds every band drawn, whatever the tables' places.
  double most = 1.0;
  for (std::size_t i = 0; i < c.shown().size(); ++i)
    most = std::max(most, report::HighestBand(c.Curves(i), population, 1));
  const double pop_hi = report::RoundUp(most, 7);
  MedianPanel(g, kLeftX, kTopY, ci ? "Population: mean, 95% interval" : "Population: median, 10-90%", c, population,
              pop_hi, report::RoundStep(pop_hi, 7), t);
  MedianPanel(g, kRightX, kTopY, ci ? "Strength: mean, 95% interval" : "Mean strength: median, 10-90%", c,
              ci ? &Ensemble::MeanStrengthMean : &Ensemble::MeanStrength, 9, 1, t);
  const LowRow low = LayOutLowRow(c, *heading.grid);
  LegendPanel(g, c, low);
  EndTicksPanel(g, c, t, low);
  const int survival_y = kLowY + low.height - kPanelH + kRowPitch;
  SurvivalPanel(g, kLeftX, survival_y, "Not yet filled (Kaplan-Meier)", c, &Comparison::ToFill, t);
  SurvivalPanel(g, kRightX, survival_y, "Not yet died out (Kaplan-Meier)", c, &Comparison::ToDieOut, t);
  MeasurePanels(g, c, ci, t, low.height - kPanelH);
  Counts(g, c, heading, height - kScreenHeight);
}

void DrawExperimentReport(Machine& m, const Comparison& c, const ExperimentHeading& heading) {
  report::RasterCanvas canvas(m.gfx);
  DrawExperimentReport(canvas, c, heading);
}

}  // namespace quorblet
