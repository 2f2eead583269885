// The tick in which a world's last living creature dies, found after every
// tick at the cost of a glance: the creature found living the tick before is
// asked first, and the table is looked through only when it has died. A
// world with nobody living may still live again (a mother past her death
// age gives birth, or one the selection draw set back below its old age
// mates) until it has settled; it is watched for that too, and every time
// it dies out is told.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sim/world.h"

namespace quorblet {

enum class LifeChange {
  none,
  died_out,     // nobody is living any more, since this tick
  lives_again,  // a world that had died out has a living creature again
};

class DiedOutWatch {
 public:
  // Told after every tick of the run, from its first (and once before it,
  // for a world seeded with nobody living).
  LifeChange AfterTick(const World& w);

 private:
  int living_ = 0;        // a slot that held a living creature at the last look
  bool out_ = false;      // nobody was living at the last look
  bool settled_ = false;  // nobody can ever live again: nothing more to watch
  // The world's changes of the rules when it settled: one added since may
  // let it live again.
  std::size_t settled_changes_ = 0;
};

}  // namespace quorblet
