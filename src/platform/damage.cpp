// Changed regions between two frames.
#include "platform/damage.h"

#include <algorithm>
#include <cstring>

namespace quorblet {

// Works through the frames in bands of rows and widens one rectangle over the differences in each,
// with all four edges inclusive.
std::vector<ScreenRegion> changed_regions(const Screen& now, const Screen& before) {
  std::vector<ScreenRegion> regions;
  for (int band = 0; band < kScreenHeight; band += kDamageBand) {
    const int last_row = std::min(band + kDamageBand, kScreenHeight) - 1;
    // Starts inside out, so the first changed row sets both sides; top stays -1 while the band is
    // unchanged.
    ScreenRegion r{kScreenWidth, -1, -1, -1};
    for (int y = band; y <= last_row; ++y) {
      const std::uint8_t* a = now.row(y);
      const std::uint8_t* b = before.row(y);
      if (std::memcmp(a, b, kScreenWidth) == 0) continue;
      // Neither scan needs a bound, since memcmp has found a differing byte.
      int left = 0;
      while (a[left] == b[left]) ++left;
      int right = kScreenWidth - 1;
      while (a[right] == b[right]) --right;
      if (r.top < 0) r.top = y;
      r.bottom = y;
      r.left = std::min(r.left, left);
      r.right = std::max(r.right, right);
    }
    if (r.top >= 0) regions.push_back(r);
  }
  return regions;
}

}  // namespace quorblet
