// The World dialog: a text field for every world parameter, grouped, with
// its range in its label, and the seed; OK, New run, Defaults and Cancel.
//
// OK on the running world changes the rule parameters edited from the next
// tick on, as a change of the world at that tick (each named on standard
// error: "changed at tick T: name=value"); a start parameter can only be
// given to a new run, which New run starts with the edited world and seed.
// A value refused (out of its range, not a number, a start parameter with
// OK) is said in the dialog, and the field gets its old value back.
#pragma once

#include <cstdint>
#include <string>

#include "explore/dialog_box.h"
#include "sim/world.h"

namespace quorblet {

// Over the arena and the panels, below the title row of the screen.
inline constexpr DialogBox kWorldDialogBox{8, 8, 624, 336};

enum class WorldDialogEnd {
  closed,   // Cancel or Escape, or OK (the changes, if any, are in the world)
  new_run,  // New run: the world and seed to start are in the result
};

struct WorldDialogResult {
  WorldDialogEnd end = WorldDialogEnd::closed;
  WorldDef world;  // for new_run
  std::uint64_t seed = 0;
  bool failed = false;  // no memory to save the screen under the dialog
};

// Shows the dialog over the world w of the run of seed until it is closed.
WorldDialogResult ShowWorldDialog(DisplaySeam& seam, World& w, std::uint64_t seed);

}  // namespace quorblet
