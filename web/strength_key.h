// The key to the strength spots' colours, for the page: each of the
// histogram's bins (strengths 0, 0.5, ... 9.5) with the colour the screen
// paints a creature of that strength's spot in, found by drawing such a
// creature with the screen's own drawing, and the palette's colours.
#pragma once

#include "web/page_json.h"

namespace quorblet {

// The palette as "#rrggbb" strings, by index.
void WritePalette(JsonWriter& json);

// {"palette": [...], "names": [...], "bins": [{"strength": 0, "colour": 0}, ...],
//  "colours": [{"colour": 0, "strengths": [0, 0.5]}, ...] (the colours in
// the order of their first strength), and the screen's panels' scales.
void WriteStrengthKey(JsonWriter& json);

}  // namespace quorblet
