// The icon is chosen by sex, life stage and pregnancy at the start of the
// creature's turn; positions are truncated, never rounded.
#include "display/creature.h"

namespace quorblet {

namespace {

// Males: young, adult, old; females not pregnant: the same three; then the
// pregnant female of any age. Worked out as an index rather than by jumps,
// since neighbouring slots hold creatures of either sex in any stage.
const std::uint8_t* ImageOf(const SpriteCache& cache, const _animal& a) {
  const std::uint8_t* images[7] = {cache.MaleYoung.get(),   cache.MaleAdult.get(),
                                   cache.MaleOld.get(),     cache.FemaleYoung.get(),
                                   cache.FemaleAdult.get(), cache.FemaleOld.get(),
                                   cache.Pregnant.get()};
  const int stage = (a.age >= a.mature) + (a.age >= a.old);
  const bool male = a.sex == 1;
  const bool pregnant = !male & (a.pregnant == 1);
  return images[pregnant ? 6 : (male ? 0 : 3) + stage];
}

}  // namespace

void DrawAnimal(Graphics& g, const SpriteCache& cache, const _animal& a) {
  if (a.age == a.dead) {
    g.setfillstyle(SOLID_FILL, 15);
    g.bar(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(a.x + 11),
          static_cast<int>(a.y + 11));
    return;
  }
  if (a.age > a.dead) return;
  g.putimage(static_cast<int>(a.x), static_cast<int>(a.y), ImageOf(cache, a), COPY_PUT);
  const int spot = static_cast<int>(a.strength);
  g.putpixel(static_cast<int>(a.x + 8), static_cast<int>(a.y + 2), spot);
  g.putpixel(static_cast<int>(a.x + 8), static_cast<int>(a.y + 3), spot);
  g.putpixel(static_cast<int>(a.x + 9), static_cast<int>(a.y + 2), spot);
  g.putpixel(static_cast<int>(a.x + 9), static_cast<int>(a.y + 3), spot);
}

}  // namespace quorblet
