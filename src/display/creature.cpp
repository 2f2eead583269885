// The icon is chosen by sex, life stage and pregnancy at the start of the
// creature's turn; positions are truncated, never rounded.
#include "display/creature.h"

namespace quorblet {

namespace {

const std::uint8_t* ImageOf(const SpriteCache& cache, const _animal& a) {
  if (a.sex == 1) {
    if (a.age < a.mature) return cache.MaleYoung.get();
    if (a.age < a.old) return cache.MaleAdult.get();
    return cache.MaleOld.get();
  }
  if (a.pregnant == 1) return cache.Pregnant.get();
  if (a.age < a.mature) return cache.FemaleYoung.get();
  if (a.age < a.old) return cache.FemaleAdult.get();
  return cache.FemaleOld.get();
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
