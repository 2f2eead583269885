// How a tick, a birth or a whole run ended.
#pragma once

namespace quorblet {

enum class End {
  None,         // the run goes on
  Key,          // a key was pressed
  Full,         // a birth found the table full with no expired creature
  OutOfMemory,  // a record could not be created; place names where
};

struct Outcome {
  End end = End::None;
  const char* place = nullptr;  // for OutOfMemory: "BabyMom", "Birth - create", ...

  static Outcome out_of_memory(const char* where) { return {End::OutOfMemory, where}; }
  bool running() const { return end == End::None; }
};

}  // namespace quorblet
