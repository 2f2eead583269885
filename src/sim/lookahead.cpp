// Making a lookahead's next values once a place has handed out the last.
#include "sim/lookahead.h"

namespace quorblet {

const std::uint32_t* Draws::Refill(Lookahead& ahead) {
  ahead.start(ahead.states_[Lookahead::kAhead - 1]);
  return ahead.next_;
}

}  // namespace quorblet
