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

  struct Entry {
    ImageBuffer* buffer;
    void (*painter)(Graphics&, int, int);
    const char* name;
  };
  const Entry entries[] = {
      {&cache.MaleYoung, _MaleYoung, "MaleYoung"},
      {&cache.MaleAdult, _MaleAdult, "MaleAdult"},
      {&cache.MaleOld, _MaleOld, "MaleOld"},
      {&cache.FemaleYoung, _FemaleYoung, "FemaleYoung"},
      {&cache.FemaleAdult, _FemaleAdult, "FemaleAdult"},
      {&cache.FemaleOld, _FemaleOld, "FemaleOld"},
      {&cache.Pregnant, _Pregnant, "Pregnant"},
  };
  int n = 0;
  for (const Entry& e : entries) {
    void* block = (n++ == cache.fail_allocation) ? nullptr : std::malloc(IconSize);
    if (!block) {
      *place = e.name;
      return false;
    }
    e.buffer->reset(static_cast<std::uint8_t*>(block));
    g.bar(0, 0, PixLen, PixLen);  // wipes the previous icon
    e.painter(g, 0, 0);
    g.getimage(0, 0, PixLen, PixLen, e.buffer->get());
  }
  g.bar(0, 0, PixLen, PixLen);
  return true;
}

}  // namespace quorblet
