// The headless backend: graphics mode as a flag, keys and pointer states
// replayed from scripts.
#include "platform/headless_backend.h"

namespace quorblet {

// Plays back keys and pointer states from two queues, which the push calls extend at the back and
// the reads consume from the front.
void HeadlessBackend::enter_graphics(const Screen& screen) {
  // Keeps the address, not a copy, so the screen must outlive its use here.
  screen_ = &screen;
  in_graphics_ = true;
  ++entries_;
}

void HeadlessBackend::leave_graphics() { in_graphics_ = false; }

bool HeadlessBackend::key_waiting() { return !keys_.empty(); }

int HeadlessBackend::read_key() {
  if (keys_.empty()) return kEscapeKey;
  const int code = keys_.front();
  keys_.pop_front();
  return code;
}

void HeadlessBackend::push_keys(const std::vector<int>& codes) {
  keys_.insert(keys_.end(), codes.begin(), codes.end());
}

PointerState HeadlessBackend::pointer() {
  if (!pointer_script_.empty()) {
    const PointerState next = pointer_script_.front();
    pointer_script_.pop_front();
    // Needs the previous state, so it comes before pointer_ is replaced: buttons 1 followed by 0
    // record the second state's position.
    if (!release_set_ && (pointer_.buttons & 1) != 0 && (next.buttons & 1) == 0) {
      release_ = next;
    }
    pointer_ = next;
  }
  return pointer_;
}

void HeadlessBackend::push_pointer(const std::vector<PointerState>& states) {
  pointer_script_.insert(pointer_script_.end(), states.begin(), states.end());
}

}  // namespace quorblet
