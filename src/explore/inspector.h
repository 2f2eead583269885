// The creature inspector: a dialog left of the arena with what the record of
// one creature holds, closed with OK (the default button) or Escape.
#pragma once

#include "display/display_seam.h"
#include "explore/creature_view.h"
#include "explore/dialog_box.h"

namespace quorblet {

// The inspector's panel for lines of text: left of the arena's frame, from
// the top of the screen down, as tall as the lines need.
DialogBox InspectorBox(int lines);

// Shows the inspector for the creature until it is closed; the screen under
// it comes back as it was. False when there was no memory to show it.
bool Inspect(DisplaySeam& seam, const CreatureView& view);

}  // namespace quorblet
