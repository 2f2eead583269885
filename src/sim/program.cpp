// The program's entry routine: start-up, the tick loop and its three ends.
#include <cstdio>

#include "sim/seam.h"
#include "sim/world.h"

namespace quorblet {

void PrintOutOfMemory(const char* place) {
  std::printf("Out of Memory\n%s\n", place);
  std::fflush(stdout);
}

Outcome StartUp(World& w, Seam& seam) {
  const char* place = nullptr;
  if (!seam.GraphicsInit(&place)) return Outcome::out_of_memory(place);
  seam.PaintLayout(w.x1, w.y1, w.x2, w.y2);
  const Outcome o = Seed(w);
  if (w.measuring) BeginMeasures(w);
  return o;
}

int RunProgram(World& w, Seam& seam) {
  Outcome o = StartUp(w, seam);
  while (o.running()) {
    if (seam.kbhit()) {
      seam.getch();  // the key's value is not used
      o.end = End::Key;
      break;
    }
    o = Tick(w, seam);
  }
  seam.restorecrtmode();
  if (o.end == End::OutOfMemory) PrintOutOfMemory(o.place);
  return 0;  // every end, normal, out of memory or a full table, exits with 0
}

}  // namespace quorblet
