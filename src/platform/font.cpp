// The 8 x 8 font (temporary: blank cells until the pictures are drawn).
#include "platform/font.h"

namespace quorblet {

const Glyph& glyph(char /*c*/) {
  static constexpr Glyph kBlank{};
  return kBlank;
}

}  // namespace quorblet
