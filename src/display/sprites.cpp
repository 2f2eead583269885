// Graphics start-up: each icon painted on a white scratch square in the top
// left corner and captured, in a fixed order.
#include "display/sprites.h"

#include "display/icons.h"

namespace quorblet {

bool GraphicsInit(Machine& m, SpriteCache& cache, const char** place) {
  Graphics& g = m.gfx;
  int display = 9;  // VGA
  int mode = 2;     // 640 x 480, 16 colours
  const int PixLen = 11;
  g.initgraph(&display, &mode, "");
  const unsigned IconSize = g.imagesize(0, 0, PixLen, PixLen);
  g.setfillstyle(SOLID_FILL, 15);
  cache.spots_ready = IconSize == SpriteCache::kIconBytes;

  // Painters and names in the cache's order.
  struct Icon {
    void (*painter)(Graphics&, int, int);
    const char* name;
  };
  constexpr Icon icons[7] = {
      {_MaleYoung, "MaleYoung"},     {_MaleAdult, "MaleAdult"}, {_MaleOld, "MaleOld"},   {_FemaleYoung, "FemaleYoung"},
      {_FemaleAdult, "FemaleAdult"}, {_FemaleOld, "FemaleOld"}, {_Pregnant, "Pregnant"},
  };
  for (int n = 0; n < 7; ++n) {
    void* block = n == cache.fail_allocation ? nullptr : std::malloc(IconSize);
    if (!block) {
      *place = icons[n].name;
      return false;
    }
    ImageBuffer& buffer = cache.*SpriteCache::kOrder[n];
    buffer.reset(static_cast<std::uint8_t*>(block));
    g.bar(0, 0, PixLen, PixLen);  // wipes the previous icon
    icons[n].painter(g, 0, 0);
    g.getimage(0, 0, PixLen, PixLen, buffer.get());
    // The icon with its spot, painted as a creature's drawing paints them.
    for (int colour = 0; colour < SpriteCache::kSpots && cache.spots_ready; ++colour) {
      g.putimage(0, 0, buffer.get(), COPY_PUT);
      PaintSpot(g, 8, 9, 2, 3, colour);
      g.getimage(0, 0, PixLen, PixLen, cache.spotted[n * SpriteCache::kSpots + colour].data());
    }
  }
  g.bar(0, 0, PixLen, PixLen);
  return true;
}

}  // namespace quorblet
