// Drawing one creature: its cached icon and strength spot, the white wipe on
// its death tick, nothing afterwards. The icon is chosen by sex, life stage
// and pregnancy at the start of the creature's turn; positions are
// truncated, never rounded. Inline: a watched run works it into the turn.
#pragma once

#include "display/sprites.h"
#include "sim/animal.h"
#include "sim/wide.h"

namespace quorblet {

// Males: young, adult, old; females not pregnant: the same three; then the
// pregnant female of any age. Worked out as an index rather than by jumps,
// since neighbouring slots hold creatures of either sex in any stage.
inline int ImageIndex(const _animal& a) {
  const int stage = (a.age >= a.mature) + (a.age >= a.old);
  const bool male = a.sex == 1;
  const bool pregnant = !male & (a.pregnant == 1);
  return pregnant ? 6 : (male ? 0 : 3) + stage;
}

[[gnu::always_inline]] inline void DrawAnimal(Graphics& g, const SpriteCache& cache, const _animal& a) {
  // Everything is read from the creature before the first pixel is written:
  // a store into the screen's bytes may alias anything as far as the
  // compiler knows, and every field read after one would be loaded again.
  // The position's pair: the corner and the spot's columns and rows are
  // three truncations of two lanes each.
  const wide::Pair xy = wide::Load(&a.x);
  const std::int32_t age = a.age, dead = a.dead;
  const auto [left, top] = wide::Truncate(xy);
  if (age == dead) {
    const auto [right, bottom] = wide::Truncate(wide::Add(xy, wide::Splat(11)));
    g.setfillstyle(SOLID_FILL, 15);
    g.bar(left, top, right, bottom);
    return;
  }
  if (age > dead) return;
  const int n = ImageIndex(a);
  // A strength of bin b / 2 truncates to b / 2 (from the turn's cache line).
  const int spot = a.strength_bin >= 0 ? a.strength_bin >> 1 : static_cast<int>(a.strength);
  // The spot's columns and rows are truncated from the sums, as the rule
  // forms them: trunc(x + 8) is not always trunc(x) + 8 (the sum may round
  // up to the next whole number).
  const auto [c8, r2] = wide::Truncate(wide::Add(xy, wide::Make(8, 2)));
  const auto [c9, r3] = wide::Truncate(wide::Add(xy, wide::Make(9, 3)));
  // Where the spot falls on the icon's own centre, as it nearly always does,
  // the icon with that spot painted in gives the same pixels in one copy.
  if (cache.spots_ready && static_cast<unsigned>(spot) < SpriteCache::kSpots &&
      ((c8 - left - 8) | (c9 - left - 9) | (r2 - top - 2) | (r3 - top - 3)) == 0) {
    g.putimage(left, top, cache.with_spot(n, spot), COPY_PUT);
    return;
  }
  g.putimage(left, top, cache.image(n), COPY_PUT);
  PaintSpot(g, c8, c9, r2, r3, spot);
}

}  // namespace quorblet
