// The strength spots' colours, as the screen draws them.
#include "web/strength_key.h"

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "display/headless_screen.h"
#include "display/layout.h"
#include "sim/animal.h"
#include "sim/dna.h"

namespace quorblet {

namespace {

constexpr int kBins = 20;  // the histogram's, of a half each

// The palette's colours by name, as the page says them.
constexpr const char* kColourNames[16] = {
    "black",     "blue",       "green",       "cyan",       "red",       "magenta",       "brown",  "light grey",
    "dark grey", "light blue", "light green", "light cyan", "light red", "light magenta", "yellow", "white"};

// The colour a creature of strength bin / 2 has its spot drawn in: an adult
// male drawn by the screen's own drawing, its spot's pixel read back.
int SpotColour(HeadlessScreen& screen, int bin) {
  const double strength = bin / 2.0;
  constexpr int kMature = 10, kOld = 100, kDead = 1000, kPregnancy = 75, x = 100, y = 100;
  // Two records whose Strength genes average to it; Sex 1 + 0 is male.
  auto* mom = new _DNA(strength, 1, kMature, kOld, kDead, kPregnancy);
  auto* dad = new _DNA(strength, 0, kMature, kOld, kDead, kPregnancy);
  _animal a(mom, dad, x, y);
  a.age = kMature + 1;
  screen.Draw(a);
  return screen.screen().at(x + 8, y + 2);
}

}  // namespace

void WritePalette(JsonWriter& json) {
  json.BeginArray();
  for (const Rgb& c : kVgaPalette) {
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", c.r, c.g, c.b);
    json.String(colour);
  }
  json.EndArray();
}

void WriteStrengthKey(JsonWriter& json) {
  // A screen and its sprites are large: on the heap, not the stack.
  const auto screen = std::make_unique<HeadlessScreen>();
  const char* place = nullptr;
  std::array<int, kBins> colour{};
  const bool open = screen->Open(&place);
  for (int bin = 0; bin < kBins; ++bin) colour[bin] = open ? SpotColour(*screen, bin) : -1;
  json.BeginObject().Key("palette");
  WritePalette(json);
  json.Key("bins").BeginArray();
  for (int bin = 0; bin < kBins; ++bin) {
    json.BeginObject().Field("strength", bin / 2.0).Field("colour", colour[bin]).EndObject();
  }
  json.EndArray().Key("names").BeginArray();
  for (const char* name : kColourNames) json.String(name);
  json.EndArray().Key("colours").BeginArray();
  std::vector<bool> listed(16, false);
  for (int bin = 0; bin < kBins; ++bin) {
    const int c = colour[bin];
    if (c < 0 || listed[c]) continue;
    listed[c] = true;
    json.BeginObject().Field("colour", c).Key("strengths").BeginArray();
    for (int other = bin; other < kBins; ++other) {
      if (colour[other] == c) json.Number(other / 2.0);
    }
    json.EndArray().EndObject();
  }
  json.EndArray();
  // The screen's panels, for what the page says of them: the chart's ticks
  // across and strengths up, and the histogram's count up in a table of its
  // capacity (in proportion for others).
  const ChartPanel& chart = kChartPanel;
  const HistogramPanel& bars = kHistogramPanel;
  json.Field("chart_ticks", chart.ticks)
      .Field("chart_strengths", chart.strengths)
      .Field("population_colour", chart.population_color)
      .Field("strength_colour", chart.strength_color)
      .Field("histogram_count", bars.count)
      .Field("histogram_capacity", bars.capacity);
  json.EndObject();
}

}  // namespace quorblet
