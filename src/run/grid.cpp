// The grid's points in order, and value lists read exactly: a range's
// values are worked out on whole numbers of its smallest decimal place, so
// no rounding of binary fractions ever shows in a value.
#include "run/grid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "words/quote.h"

namespace quorblet {

namespace {

// A decimal number as written: digits * 10^-places.
struct Decimal {
  // "1.25" is held as digits 125 and places 2, "1e-3" as digits 1 and places 3.
  __int128 digits = 0;
  int places = 0;
};

constexpr int kMaxDigits = 17;
constexpr int kMostPlaces = 30;

// Reads [+-]digits[.digits][(e|E)[+-]digits]; nothing for anything else or
// for more than kMaxDigits significant digits.
std::optional<Decimal> ReadDecimal(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  Decimal d;
  int digits = 0, significant = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      ++digits;
      // Leading zeros count as digits but not as significant ones: "0.005" has one significant
      // digit and three places, and a plain "0" still passes the test for having digits at all.
      if (significant > 0 || c != '0') ++significant;
      if (significant > kMaxDigits) return std::nullopt;
      d.digits = d.digits * 10 + (c - '0');
      if (point) ++d.places;
    } else {
      // Stops at the first character that does not fit, a second point included. What is left must
      // be an exponent, or the test for the end of the text refuses it.
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool minus = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) minus = text[i++] == '-';
    int exponent = 0, exponent_digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++exponent_digits) {
      exponent = exponent * 10 + (text[i] - '0');
      // Tested at each digit, so a long row of exponent digits is refused before the int could
      // overflow.
      if (exponent > kMostPlaces) return std::nullopt;
    }
    if (exponent_digits == 0) return std::nullopt;
    // The exponent only moves the point: "1.5e-3" goes from digits 15 with 1 place to 4 places.
    d.places += minus ? exponent : -exponent;
  }
  if (i != text.size()) return std::nullopt;
  // No negative places: "5e3" is 5000 with none.
  for (; d.places < 0; ++d.places) d.digits *= 10;
  if (d.places > kMostPlaces) return std::nullopt;
  if (negative) d.digits = -d.digits;
  return d;
}

// The same number counted in a smaller unit: 0.5 at 2 places is 50. The places asked for must be
// no fewer than the number's own, as nothing is ever divided here.
__int128 Scaled(const Decimal& d, int places) {
  __int128 v = d.digits;
  for (int p = d.places; p < places; ++p) v *= 10;
  return v;
}

// digits * 10^-places as text, then as the double it reads as.
double ToDouble(__int128 digits, int places) {
  const bool negative = digits < 0;
  // Negated as an unsigned number, which is defined even for the lowest value of the signed type.
  unsigned __int128 u = negative ? -static_cast<unsigned __int128>(digits) : digits;
  std::string text;
  // Runs at least once, so that zero gives "0" and not an empty text.
  do {
    text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(u % 10)));
    u /= 10;
  } while (u != 0);
  if (places > 0) {
    // Pads so that a digit stands before the point: 5 with 3 places becomes "0005", then "0.005".
    if (static_cast<int>(text.size()) <= places) text.insert(0, places - text.size() + 1, '0');
    text.insert(text.size() - places, ".");
  }
  if (negative) text.insert(0, "-");
  // Reading the text gives the same double as that decimal typed by hand. In 0:0.3:0.1 the last
  // value is 3 tenths read as 0.3, where multiplying doubles would give 0.30000000000000004.
  return std::strtod(text.c_str(), nullptr);
}

// Expects a list with at least one colon, which ParseValueList has checked. It counts in whole
// units of the finest place: 0:1:0.25 becomes 0 to 100 by 25, five values.
Result<std::vector<double>> ParseRange(std::string_view list) {
  const std::size_t c1 = list.find(':');
  const std::size_t c2 = list.find(':', c1 + 1);
  const std::string_view parts[3] = {list.substr(0, c1), list.substr(c1 + 1, c2 - c1 - 1),
                                     c2 == std::string_view::npos ? std::string_view{} : list.substr(c2 + 1)};
  const std::string form = Quote(list) + ": a range takes the form START:END:STEP";
  if (c2 == std::string_view::npos || parts[2].find(':') != std::string_view::npos) return Refused(form);
  // Numbers as a setting takes them; then each worked out exactly.
  double v[3];
  for (int k = 0; k < 3; ++k) {
    const std::optional<double> number = ParseNumber(parts[k]);
    if (!number) return Refused(form + " (" + Quote(parts[k]) + " is not a number)");
    v[k] = *number;
  }
  // Far too many values, whatever their places (a step of 1e-300).
  if (v[2] != 0 && (v[1] - v[0]) / v[2] >= static_cast<double>(kMaxAxisValues) + 1.0) {
    return Refused(Quote(list) + ": a range gives at most " + std::to_string(kMaxAxisValues) + " values");
  }
  std::optional<Decimal> d[3];
  for (int k = 0; k < 3; ++k) {
    d[k] = ReadDecimal(parts[k]);
    if (!d[k]) {
      return Refused(Quote(list) + ": a range's numbers take at most " + std::to_string(kMaxDigits) + " digits and " +
                     std::to_string(kMostPlaces) + " decimal places (" + Quote(parts[k]) + " has more)");
    }
  }
  const int places = std::max({d[0]->places, d[1]->places, d[2]->places});
  const __int128 start = Scaled(*d[0], places), end = Scaled(*d[1], places), step = Scaled(*d[2], places);
  if (step == 0) return Refused(Quote(list) + ": a range's step cannot be 0");
  // 5:0:1 is refused here, while a start equal to the end passes with either sign of step and
  // gives one value.
  if ((end - start) != 0 && ((end - start) > 0) != (step > 0)) {
    return Refused(Quote(list) + ": the step never reaches the end from the start");
  }
  // The division drops the remainder, so the end is a value only when a step lands on it: 0:10:3
  // counts 10 / 3 + 1 = 4 values, 0, 3, 6 and 9. Downwards, 10:0:-5 counts 3.
  const __int128 count = (end - start) / step + 1;
  if (count > static_cast<__int128>(kMaxAxisValues)) {
    return Refused(Quote(list) + ": a range gives at most " + std::to_string(kMaxAxisValues) + " values");
  }
  // Printed to the places of the start and the step: the end only bounds.
  std::vector<double> values;
  const int shown = std::max(d[0]->places, d[2]->places);
  for (__int128 i = 0; i < count; ++i) {
    __int128 v = start + i * step;
    for (int p = places; p > shown; --p) v /= 10;  // exact: start and step have no more places
    values.push_back(ToDouble(v, shown));
  }
  return values;
}

}  // namespace

// Finds the fewest digits that read back as exactly v, then writes them without an exponent. It
// expects a finite number, as the steps below split the text at its 'e'. Negative zero also comes
// out as "0".
std::string ValueText(double v) {
  if (v == 0) return "0";
  char text[64];
  // 1500 fails at one digit ("2e+03") and stops at two ("1.5e+03"). 17 significant digits are
  // enough to tell a double from its neighbours, so the loop needs no failure case.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*e", precision - 1, v);
    if (std::strtod(text, nullptr) == v) break;
  }
  // "d.ddde+XX" written out: the digits, the point moved by the exponent.
  const std::string s = text;
  const bool negative = s[0] == '-';
  const std::size_t e = s.find('e');
  std::string digits;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
    if (s[i] != '.') digits += s[i];
  }
  const int exponent = std::atoi(s.c_str() + e + 1);
  const int point = exponent + 1;  // digits before the point
  std::string out;
  // The three cases by example: 0.00025 has digits 25 and point -3, so three zeros go after "0.";
  // 1500 has digits 15 and point 4, so two zeros are appended; 12.5 has digits 125 and point 2, so
  // the text is split.
  if (point <= 0) {
    out = "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  } else if (point >= static_cast<int>(digits.size())) {
    out = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
  } else {
    out = digits.substr(0, static_cast<std::size_t>(point)) + "." + digits.substr(static_cast<std::size_t>(point));
  }
  return negative ? "-" + out : out;
}

// Without axes the product stays 1: an empty grid has one point, the base world itself.
std::size_t Grid::Points() const {
  std::size_t n = 1;
  for (const GridAxis& a : axes_) n *= a.values.size();
  return n;
}

// Reads the point's number as digits, one per axis, the last axis changing fastest. With axes of 2
// and 3 values, point 4 gives 4 % 3 = 1 for the second and, from 4 / 3 = 1, index 1 for the first.
// The order of the rows follows from this.
std::vector<std::size_t> Grid::Indices(std::size_t point) const {
  std::vector<std::size_t> at(axes_.size());
  for (std::size_t k = axes_.size(); k-- > 0;) {
    const std::size_t n = axes_[k].values.size();
    at[k] = point % n;
    point /= n;
  }
  return at;
}

WorldDef Grid::World(const WorldDef& base, std::size_t point) const {
  WorldDef w = base;
  const auto at = Indices(point);
  // Qualified because Grid has a Put of its own, which would hide the one that sets a parameter in
  // a world.
  for (std::size_t k = 0; k < axes_.size(); ++k) quorblet::Put(w, axes_[k].param, axes_[k].values[at[k]]);
  return w;
}

// Each value brings its comma, as each name does in HeaderColumns, so the text can go straight
// before the fixed columns and is empty when nothing varies.
std::string Grid::Columns(std::size_t point) const {
  std::string s;
  const auto at = Indices(point);
  for (std::size_t k = 0; k < axes_.size(); ++k) s += axes_[k].texts[at[k]] + ",";
  return s;
}

std::string Grid::Label(std::size_t point) const {
  std::string s;
  const auto at = Indices(point);
  for (std::size_t k = 0; k < axes_.size(); ++k) {
    if (k > 0) s += ' ';
    // A named value by its name; the rows' columns hold its place.
    const Param p = axes_[k].param;
    s += std::string(Info(p).name) + "=" +
         (Info(p).names.empty() ? axes_[k].texts[at[k]] : SettingText(p, axes_[k].values[at[k]]));
  }
  return s;
}

std::string Grid::HeaderColumns() const {
  std::string s;
  for (const GridAxis& a : axes_) s += std::string(Info(a.param).name) + ",";
  return s;
}

// Appends without any check. AddMade is where repeated parameters and oversized grids are refused.
void Grid::Add(GridAxis axis) { axes_.push_back(std::move(axis)); }

bool Grid::Varies(Param p) const {
  return std::any_of(axes_.begin(), axes_.end(), [&](const GridAxis& a) { return a.param == p; });
}

void Grid::Remove(Param p) {
  std::erase_if(axes_, [&](const GridAxis& a) { return a.param == p; });
}

// A replaced axis keeps its position, so the order of the columns and which axis changes fastest
// stay as they were.
void Grid::Put(GridAxis axis) {
  for (GridAxis& a : axes_) {
    if (a.param == axis.param) {
      a = std::move(axis);
      return;
    }
  }
  axes_.push_back(std::move(axis));
}

Result<std::vector<double>> ParseValueList(std::string_view list) {
  if (list.find(':') != std::string_view::npos) return ParseRange(list);
  std::vector<double> values;
  std::size_t at = 0;
  while (true) {
    const std::size_t comma = list.find(',', at);
    const std::string_view item = list.substr(at, comma == std::string_view::npos ? comma : comma - at);
    const std::optional<double> v = ParseNumber(item);
    if (!v) {
      return Refused(Quote(list) +
                     ": a list of values takes numbers joined by commas (0,2,8) or a range START:END:STEP" +
                     (list.empty() ? "" : " (" + Quote(item) + " is not a number)"));
    }
    values.push_back(*v);
    // After a comma at the very end, one more turn reads an empty item, so that the trailing comma
    // is not passed over silently.
    if (comma == std::string_view::npos) break;
    at = comma + 1;
  }
  return values;
}

Result<GridAxis> MakeAxis(const WorldDef& base, Param p, const std::vector<double>& values) {
  const std::string name(Info(p).name);
  if (values.empty()) return Refused(name + ": a varied parameter takes at least one value");
  if (values.size() > kMaxAxisValues) {
    return Refused(name + ": a varied parameter takes at most " + std::to_string(kMaxAxisValues) + " values");
  }
  GridAxis a;
  a.param = p;
  for (const double v : values) {
    // A fresh copy for each value, so that each is checked against the base alone and not against
    // what the value before it left behind.
    WorldDef probe = base;
    if (Result<> set = SetValue(probe, p, v); !set) return set.failure();
    // Compared as numbers, so 1 and 1.0 are the same value. A repeat would give two points with
    // identical worlds.
    if (std::find(a.values.begin(), a.values.end(), v) != a.values.end()) {
      return Refused(name + "=" + (Info(p).names.empty() ? ValueText(v) : SettingText(p, v)) +
                     ": a varied parameter takes each value once");
    }
    a.values.push_back(v);
    a.texts.push_back(ValueText(v));
  }
  return a;
}

Result<GridAxis> MakeAxis(const WorldDef& base, std::string_view name, std::string_view list) {
  // The name first, with the world definition's words for an unknown one.
  const std::optional<Param> p = FindParam(name);
  if (!p) return Refused(Shown(name) + "=" + Shown(list) + ": " + UnknownParameter(name));
  // A colon sends even a parameter with named values to the number reader, which makes a range
  // over the places of its names.
  if (Info(*p).names.empty() || list.find(':') != std::string_view::npos) {
    const Result<std::vector<double>> values = ParseValueList(list);
    if (!values) return Refused(std::string(name) + "=" + values.failure().line);
    return MakeAxis(base, *p, *values);
  }
  // Named values ("end,lose"), each read as the setting reads it; the rows
  // hold their places, as numbers.
  std::vector<double> values;
  for (std::size_t at = 0;;) {
    const std::size_t comma = list.find(',', at);
    const std::string_view item = list.substr(at, comma == std::string_view::npos ? comma : comma - at);
    const Result<Setting> read = ReadSetting(name, item);
    if (!read) return read.failure();
    values.push_back(read->value);
    if (comma == std::string_view::npos) break;
    at = comma + 1;
  }
  return MakeAxis(base, *p, values);
}

namespace {

// Adds a made axis unless its parameter is varied already or the grid
// would grow too large.
Result<> AddMade(Grid& grid, Result<GridAxis> axis) {
  if (!axis) return axis.failure();
  const std::string name(Info(axis->param).name);
  if (grid.Varies(axis->param)) return Refused(name + ": a parameter is varied once");
  // Tested on the product before the axis goes in, so a refused axis leaves the grid as it was.
  if (grid.Points() * axis->values.size() > kMaxGridPoints) {
    return Refused(name + ": a grid has at most " + std::to_string(kMaxGridPoints) + " points");
  }
  grid.Add(std::move(*axis));
  return {};
}

}  // namespace

Result<> AddAxis(Grid& grid, const WorldDef& base, std::string_view name, std::string_view list) {
  return AddMade(grid, MakeAxis(base, name, list));
}

Result<> AddAxis(Grid& grid, const WorldDef& base, Param p, const std::vector<double>& values) {
  return AddMade(grid, MakeAxis(base, p, values));
}

Result<> AddVary(Grid& grid, const WorldDef& base, std::string_view assignment) {
  const std::size_t equals = assignment.find('=');
  // The split is at the first '='. An empty name is refused here, while an empty list goes on and
  // is refused by the axis's own checks.
  if (equals == std::string_view::npos || equals == 0) {
    return Refused(Quote(assignment) + ": a varied parameter takes the form NAME=LIST (0,2,8 or START:END:STEP)");
  }
  return AddAxis(grid, base, assignment.substr(0, equals), assignment.substr(equals + 1));
}

// MakeAxis tries each value alone against the base, so values that do not go together show up only
// here, where each point's whole world is checked. The size is tested first because Grid's Add and
// Put do not limit it, and it bounds the loop.
Result<> CheckGrid(const WorldDef& base, const Grid& grid) {
  const std::size_t points = grid.Points();
  if (points > kMaxGridPoints) return Refused("a grid has at most " + std::to_string(kMaxGridPoints) + " points");
  for (std::size_t p = 0; p < points; ++p) {
    if (Result<> checked = CheckWorld(grid.World(base, p)); !checked) {
      // With no axes the fault lies in the base world, so its message goes out without a point's
      // label.
      return grid.empty() ? checked : Refused(checked.failure().line + " (at " + grid.Label(p) + ")");
    }
  }
  return {};
}

}  // namespace quorblet
