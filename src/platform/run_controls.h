// What a window offers a watched run beyond the old machine: the pace of its
// ticks and a title naming the run. A run without a window has none of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "words/pace.h"

namespace quorblet {

class RunControls {
 public:
  virtual ~RunControls() = default;

  virtual Pace pace() const = 0;
  virtual void set_pace(Pace pace) = 0;
  // The run's seed and the world's tick, shown in the title.
  virtual void show_run(std::uint64_t seed, std::int32_t tick) = 0;
  // While a dialog is open its loop is polled at a dialog's rate, never held
  // by a pause, and the wheel leaves the pace alone.
  virtual void set_dialog_open(bool open) = 0;
  // The run has ended ("ended: full 12681"): the title says so in place of
  // the tick and the pace, the wheel no longer sets a pace, and key polls
  // wait for a key, a press or a close without running on.
  virtual void show_end(const std::string& /*end*/) {}
  // Whether the run's world is other than the classic one: the title then
  // says "custom world" after the seed.
  virtual void show_world(bool /*custom*/) {}
  // The world died out in that tick (nobody living since): the title says
  // "died out at tick T" while it lasts; none when it lives again or a new
  // run starts.
  virtual void show_died_out(std::optional<std::int32_t> /*tick*/) {}
};

}  // namespace quorblet
