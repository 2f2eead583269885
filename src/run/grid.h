// An experiment's grid: some world parameters, each given a list of values,
// and every combination of them as one point. Points are numbered in grid
// order, the first parameter slowest: with a = 0,2 and b = 5,6,7 the points
// are (0,5) (0,6) (0,7) (2,5) (2,6) (2,7). A grid of no parameters has the
// one point of the world as it is.
//
//   Grid grid;
//   if (Result<> added = AddAxis(grid, base, "mutation", "0:0.002:0.0005"); !added) return added;
//   if (Result<> checked = CheckGrid(base, grid); !checked) return checked;
//   WorldDef w = grid.World(base, point);
//
// Values are checked with the world definition's own checks and messages;
// nothing here knows of a screen or a command line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "sim/world_def.h"
#include "words/result.h"

namespace quorblet {

// The most points a grid may have, and values one parameter may take.
inline constexpr std::size_t kMaxGridPoints = 1000000;
inline constexpr std::size_t kMaxAxisValues = 100000;

struct GridAxis {
  Param param = Param::population;
  std::vector<double> values;      // in the order given
  std::vector<std::string> texts;  // each value as rows print it (ValueText)
};

class Grid {
 public:
  const std::vector<GridAxis>& axes() const { return axes_; }
  bool empty() const { return axes_.empty(); }
  std::size_t Points() const;
  // The index of the point's value on each axis.
  std::vector<std::size_t> Indices(std::size_t point) const;
  // The base world with the point's values at the start.
  WorldDef World(const WorldDef& base, std::size_t point) const;
  // The point's values as leading CSV columns, "0,0.001," ("" for no axes).
  std::string Columns(std::size_t point) const;
  // The point as words, "mating_exponent=0 mutation=0.001" ("" for no axes).
  std::string Label(std::size_t point) const;
  // The parameters' names as leading CSV header columns, "a,b," ("" for none).
  std::string HeaderColumns() const;

  // Adds an axis whose values are already checked (see AddAxis).
  void Add(GridAxis axis);
  // Whether the parameter is one of the axes.
  bool Varies(Param p) const;
  // Takes out the axis of the parameter, if there is one.
  void Remove(Param p);
  // Replaces the axis of the same parameter in place, or adds it at the end.
  void Put(GridAxis axis);

 private:
  std::vector<GridAxis> axes_;
};

// A value as the rows print it: the shortest decimal that reads back as
// exactly it, written out without an exponent ("800", "0.0015", "0.00001").
std::string ValueText(double v);

// The values of a list as written: "0,2,8", or a range "A:B:STEP" holding
// A, A + STEP, A + 2 STEP, ... up to B inclusive (STEP may be negative to
// go down). A range's values are worked out in decimal, to the decimal
// places that A and STEP are written with, so 0.0005:0.002:0.0005 gives
// exactly 0.0005, 0.001, 0.0015, 0.002. Refused with one line when it is
// neither.
Result<std::vector<double>> ParseValueList(std::string_view list);

// An axis for NAME with the values of LIST, each checked as a setting of
// NAME at the start of base (unknown names, values out of range: the
// world definition's messages), none twice; else the one line that refuses it.
Result<GridAxis> MakeAxis(const WorldDef& base, std::string_view name, std::string_view list);
// The same from values already parsed (a TOML array, a Python list).
Result<GridAxis> MakeAxis(const WorldDef& base, Param p, const std::vector<double>& values);
// MakeAxis and Grid::Add: refuses a parameter varied twice and a grid of
// more than kMaxGridPoints.
Result<> AddAxis(Grid& grid, const WorldDef& base, std::string_view name, std::string_view list);
// The same from values already parsed (a TOML array, a Python list).
Result<> AddAxis(Grid& grid, const WorldDef& base, Param p, const std::vector<double>& values);
// "NAME=LIST", as --vary takes it.
Result<> AddVary(Grid& grid, const WorldDef& base, std::string_view assignment);

// The whole-world checks (CheckWorld) at every point: refused, when one is
// no world, with the first such point's line, naming the point.
Result<> CheckGrid(const WorldDef& base, const Grid& grid);

}  // namespace quorblet
