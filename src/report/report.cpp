// The report picture's layout: a title, four framed panels in two rows
// sharing one tick axis (and a row of two more for every two measures
// counted), and a strip of counts along the bottom.
#include "report/report.h"

#include <algorithm>
#include <cstdio>

#include "report/report_charts.h"
#include "report/report_layout.h"
#include "report/report_plot.h"
#include "run/quantile.h"

namespace quorblet {

namespace {

using report::Canvas;
using report::Plot;
using report::Text;

using namespace report;  // the page's colours and places

// The report's series.
constexpr int kPopulationBand = kLightGreen, kPopulationMedian = kGreen;
constexpr int kStrengthBand = kLightMagenta, kStrengthMedian = kMagenta;
constexpr int kRunningFill = kLightCyan, kRunningLine = kBlue;
constexpr int kFilledBars = kLightGreen, kDiedBars = kLightRed;
constexpr int kMeasureBand = kLightBlue, kMeasureMedian = kBlue;
constexpr int kFilledFigures = kGreen, kDiedFigures = kRed;  // the strip's lines of those ticks
constexpr int kInterruptedTitle = kRed;

constexpr std::uint32_t kFirm = 5;  // worlds a band's scale rests on
constexpr int kEndBins = 60;        // the end-tick histograms' bins
// The end-tick panel's two histograms, rows of the panel.
constexpr int kFilledTop = 20, kFilledBottom = 88, kDiedTop = 102;
constexpr int kStripLine2 = 440, kStripLine4 = 462;

struct TickAxis {
  double hi;    // ticks at the right end
  double step;  // between labels
  double unit;  // 1000 when labelled in thousands
  const char* caption;
};

TickAxis MakeTickAxis(const Ensemble& e, const std::vector<std::int32_t>& filled,
                      const std::vector<std::int32_t>& died) {
  double last = std::max<double>(e.LastRunningTick(), 2 * kSampleEvery);
  if (!filled.empty()) last = std::max<double>(last, filled.back());
  if (!died.empty()) last = std::max<double>(last, died.back());
  const double hi = report::RoundUp(last, 6);
  const double step = report::RoundStep(hi, 6);
  if (hi >= 10000) return {hi, step, 1000.0, "tick (thousands)"};
  return {hi, step, 1.0, "tick"};
}

// A plot area within a panel at (x, y), between rows top and bottom of it.
Plot PanelPlot(int x, int y, int top, int bottom, double x_hi, double y_hi) {
  return report::MakePlot(x + kPlotLeft, y + top, x + kPanelW - kPlotRight, y + bottom, x_hi, y_hi);
}

void Panel(Canvas& c, int x, int y, const std::string& caption) {
  report::Ridge(c, x, y, kPanelW, kPanelH, kRaised, kWhite);
  Text(c, x + kCaptionX, y + kCaptionY, caption, kInk);
}

// A small key in a panel's caption row, right-aligned at x: a colour swatch
// and what it stands for. Returns where the next key to its left ends.
int Key(Canvas& g, int x, int y, int color, const std::string& what) {
  const int text_left = x - 8 * static_cast<int>(what.size());
  Text(g, text_left, y, what, kInk);
  g.Box(text_left - 14, y, text_left - 5, y + 7, kInk);
  g.Box(text_left - 13, y + 1, text_left - 6, y + 6, color);
  return text_left - 26;
}

void TickLabels(Canvas& g, const Plot& p, const TickAxis& t) {
  report::DrawXAxis(g, p, t.step, t.unit);
  Text(g, (p.left + p.right) / 2, p.bottom + kTickCaptionBelow, t.caption, kInk, CENTER_TEXT);
}

void NoWorlds(Canvas& g, const Plot& p) {
  Text(g, (p.left + p.right) / 2, (p.top + p.bottom) / 2, "no world reached a sample", kDarkGrey, CENTER_TEXT,
       CENTER_TEXT);
}

void BandPanel(Canvas& g, int x, int y, const std::string& caption, const Ensemble& e, const report::BandOf& of,
               bool ci, double y_hi, double y_step, int band, int median, const TickAxis& t) {
  Panel(g, x, y, caption);
  const int right = x + kPanelW - kPlotRight;
  Key(g, Key(g, right, y + kCaptionY, median, ci ? "mean" : "median"), y + kCaptionY, band, ci ? "95% CI" : "10-90%");
  const Plot p = PanelPlot(x, y, kPlotTop, kPanelH - kPlotBelow, t.hi, y_hi);
  report::DrawArea(g, p);
  report::DrawYAxis(g, p, y_step);
  report::DrawBands(g, p, e, of, band, median);
  TickLabels(g, p, t);
  if (e.LastRunningTick() == 0) NoWorlds(g, p);
}

void RunningPanel(Canvas& g, const Ensemble& e, const TickAxis& t) {
  Panel(g, kLeftX, kLowY, "Worlds still running (alive)");
  const double hi = std::max(report::RoundUp(static_cast<double>(std::max<std::int64_t>(e.worlds(), 1)), 4), 4.0);
  const Plot p = PanelPlot(kLeftX, kLowY, kPlotTop, kPanelH - kPlotBelow, t.hi, hi);
  report::DrawArea(g, p);
  report::DrawYAxis(g, p, std::max(report::RoundStep(hi, 4), 1.0));
  report::DrawRunning(g, p, e, kRunningFill, kRunningLine);
  TickLabels(g, p, t);
  if (e.LastRunningTick() == 0) NoWorlds(g, p);
}

// One histogram of the end-tick panel, between rows top and bottom of it.
void EndHistogram(Canvas& g, int top, int bottom, const std::vector<std::int32_t>& ticks, const TickAxis& t, int color,
                  const std::string& what) {
  const int bins = kEndBins;
  const double bin = t.hi / bins;
  const auto counts = report::BinCounts(ticks, bin, bins);
  const std::int64_t most = std::max<std::int64_t>(*std::max_element(counts.begin(), counts.end()), 1);
  const double hi = std::max(report::RoundUp(static_cast<double>(most), 2), 2.0);
  const Plot p = PanelPlot(kRightX, kLowY, top, bottom, t.hi, hi);
  report::DrawArea(g, p);
  report::DrawYAxis(g, p, std::max(report::RoundStep(hi, 2), 1.0));
  report::DrawBars(g, p, counts, bin, color);
  Text(g, p.right - 4, p.top + 4, what, kInk, RIGHT_TEXT);
}

void EndPanel(Canvas& g, const std::vector<std::int32_t>& filled, const std::vector<std::int32_t>& died,
              const TickAxis& t) {
  Panel(g, kRightX, kLowY, "End ticks: worlds per bin");
  const auto count = [](const char* what, std::size_t n) { return std::string(what) + " " + std::to_string(n); };
  EndHistogram(g, kFilledTop, kFilledBottom, filled, t, kFilledBars, count("filled the table:", filled.size()));
  EndHistogram(g, kDiedTop, kPanelH - kPlotBelow, died, t, kDiedBars, count("died out:", died.size()));
  const Plot p = PanelPlot(kRightX, kLowY, kDiedTop, kPanelH - kPlotBelow, t.hi, 1);
  TickLabels(g, p, t);
}

std::string Share(std::int64_t part, std::int64_t whole) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", whole > 0 ? 100.0 * part / whole : 0.0);
  return text;
}

std::string Figures(const char* what, const std::vector<std::int32_t>& sorted) {
  if (sorted.empty()) return std::string(what) + ": none";
  char text[96];
  std::snprintf(text, sizeof text, "%s: median %d, 10th percentile %d, 90th %d", what, Percentile(sorted, 50),
                Percentile(sorted, 10), Percentile(sorted, 90));
  return text;
}

// The measures' panels, two a row below the others, each with its band;
// the strength measures on the mean strength's scale.
void MeasurePanels(Canvas& g, const Ensemble& e, bool ci, const TickAxis& t) {
  for (std::size_t m = 0; m < e.measures().size(); ++m) {
    const Measure measure = e.measures()[m].measure();
    const report::BandOf of = [m, ci](const Ensemble& en, int k) {
      return ci ? en.MeasureMean(m, k) : en.MeasureBand(m, k);
    };
    double y_hi = 9, y_step = 1;
    if (measure != Measure::min_strength && measure != Measure::max_strength) {
      // The scale of the bands where enough worlds run to draw them firmly.
      double most = report::HighestBand(e, of, kFirm);
      if (most == 0.0) most = report::HighestBand(e, of, 1);
      y_hi = report::RoundUp(most, 5);
      y_step = report::RoundStep(y_hi, 5);
    }
    const int x = m % 2 == 0 ? kLeftX : kRightX;
    const int y = kLowY + kRowPitch * static_cast<int>(m / 2 + 1);
    BandPanel(g, x, y, e.measures()[m].name(), e, of, ci, y_hi, y_step, kMeasureBand, kMeasureMedian, t);
  }
}

void Counts(Canvas& g, const Ensemble& e, const ReportHeading& h, const std::vector<std::int32_t>& filled,
            const std::vector<std::int32_t>& died, int dy) {
  report::Ridge(g, kLeftX, kStripY + dy, kRightX + kPanelW - kLeftX, kStripH, kRaised, kWhite);
  const std::int64_t n = e.worlds();
  const std::string line1 = std::to_string(n) + " worlds: " + std::to_string(e.filled()) + " filled the table (" +
                            Share(e.filled(), n) + "), " + std::to_string(e.died_out()) + " died out (" +
                            Share(e.died_out(), n) + "),";
  const std::string line2 = std::to_string(e.ran_all()) + " ran all " + std::to_string(h.ticks) +
                            " ticks with creatures alive, " + std::to_string(e.out_of_memory()) + " ran out of memory.";
  Text(g, kLeftX + kCaptionX, kStripLine1 + dy, line1, kInk);
  Text(g, kLeftX + kCaptionX, kStripLine2 + dy, line2, kInk);
  Text(g, kLeftX + kCaptionX, kStripLine3 + dy, Figures("Tick the table filled", filled), kFilledFigures);
  Text(g, kLeftX + kCaptionX, kStripLine4 + dy, Figures("Tick first found empty", died), kDiedFigures);
}

std::string Title(const Ensemble& e, const ReportHeading& h) {
  std::string seeds = h.seeds;
  if (seeds.size() > 24) seeds = seeds.substr(0, 21) + "...";
  const std::string what = "seeds " + seeds + ", at most " + std::to_string(h.ticks) + " ticks";
  // An interrupted sweep's report says how far it got.
  if (e.worlds() < h.planned) {
    return what + ": interrupted, " + std::to_string(e.worlds()) + " of " + std::to_string(h.planned) + " run";
  }
  // A custom world is named in the title; its parameters are in the file's
  // comment (they may be longer than the title's line).
  return (h.world.empty() ? "QUORBLET ensemble: " : "QUORBLET ensemble, custom world: ") + what;
}

}  // namespace

int ReportHeight(const Ensemble& e) {
  return kScreenHeight + kRowPitch * static_cast<int>((e.measures().size() + 1) / 2);
}

void DrawReport(Canvas& g, const Ensemble& e, const ReportHeading& heading) {
  const int height = ReportHeight(e);
  g.Box(0, 0, kScreenWidth - 1, height - 1, kPage);
  Text(g, kScreenWidth / 2, kTitleY, Title(e, heading), e.worlds() < heading.planned ? kInterruptedTitle : kInk,
       CENTER_TEXT);

  const auto filled = e.FilledTicks();
  const auto died = e.DiedOutTicks();
  const TickAxis t = MakeTickAxis(e, filled, died);
  const bool ci = heading.ci;
  BandPanel(g, kLeftX, kTopY, "Population", e, ci ? &Ensemble::PopulationMean : &Ensemble::Population, ci, 700, 100,
            kPopulationBand, kPopulationMedian, t);
  BandPanel(g, kRightX, kTopY, "Mean strength", e, ci ? &Ensemble::MeanStrengthMean : &Ensemble::MeanStrength, ci, 9, 1,
            kStrengthBand, kStrengthMedian, t);
  RunningPanel(g, e, t);
  EndPanel(g, filled, died, t);
  MeasurePanels(g, e, ci, t);
  Counts(g, e, heading, filled, died, height - kScreenHeight);
}

void DrawReport(Machine& m, const Ensemble& e, const ReportHeading& heading) {
  report::RasterCanvas c(m.gfx);
  DrawReport(c, e, heading);
}

}  // namespace quorblet
