// The frame drawn into window pixels: colours, scaling, regions, and the
// changed regions between frames.
#include "platform/sdl/frame_scaler.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/damage.h"

namespace quorblet {
namespace {

constexpr std::uint32_t kUntouched = 0xDEADBEEF;

// Colours that tell the indices apart: index i is drawn as 0x100 + i.
constexpr std::array<std::uint32_t, 16> kTell = [] {
  std::array<std::uint32_t, 16> p{};
  for (std::uint32_t i = 0; i < 16; ++i) p[i] = 0x100 + i;
  return p;
}();

struct Output {
  Output(int w, int h) : w(w), h(h), pixels(static_cast<std::size_t>(w) * h, kUntouched) {}
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * w + x]; }
  int w, h;
  std::vector<std::uint32_t> pixels;
};

// A frame whose every pixel tells its place: index (x + 3y) mod 16.
Screen patterned() {
  Screen s;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) s.pixel[y * kScreenWidth + x] = static_cast<std::uint8_t>((x + 3 * y) % 16);
  }
  return s;
}

// Every output pixel inside the letterbox shows the screen pixel that the
// pointer mapping finds under it, and nothing outside it is touched.
TEST(FrameScaler, EveryOutputPixelShowsTheScreenPixelThatMapsBackToIt) {
  const Screen frame = patterned();
  struct Size {
    int w, h;
  };
  for (const Size size : {Size{640, 480}, Size{1280, 960}, Size{1600, 960}, Size{1000, 700}, Size{500, 500}}) {
    Output out(size.w, size.h);
    const FrameScaler scaler(letterbox(size.w, size.h));
    scaler.draw(frame, kTell, ScreenRegion{}, out.pixels.data(), out.w);
    const ViewRect r = scaler.rect();
    int wrong = 0;
    for (int y = 0; y < out.h; ++y) {
      for (int x = 0; x < out.w; ++x) {
        const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
        std::uint32_t want = kUntouched;
        if (inside) {
          const ScreenPoint p = window_to_screen(x, y, out.w, out.h, out.w, out.h);
          want = kTell[frame.at(p.x, p.y)];
        }
        wrong += out.at(x, y) != want;
      }
    }
    EXPECT_EQ(wrong, 0) << size.w << " x " << size.h;
  }
}

TEST(FrameScaler, RegionDrawsOnlyItsOwnRectangle) {
  const Screen frame = patterned();
  Output out(1280, 960);
  const FrameScaler scaler(letterbox(1280, 960));
  const ScreenRegion region{10, 20, 12, 25};
  const ViewRect covered = scaler.output_of(region);
  EXPECT_EQ(covered, (ViewRect{20, 40, 6, 12}));
  scaler.draw(frame, kTell, region, out.pixels.data(), out.w);
  for (int y = 0; y < out.h; ++y) {
    for (int x = 0; x < out.w; ++x) {
      const bool inside = x >= 20 && x < 26 && y >= 40 && y < 52;
      const std::uint32_t want = inside ? kTell[frame.at(x / 2, y / 2)] : kUntouched;
      ASSERT_EQ(out.at(x, y), want) << x << "," << y;
    }
  }
}

TEST(Damage, ChangedRegionsCoverEveryChangeBandByBand) {
  Screen before;
  Screen now;
  EXPECT_TRUE(changed_regions(now, before).empty());

  now.pixel[5 * kScreenWidth + 100] = 3;   // band 0
  now.pixel[9 * kScreenWidth + 40] = 3;    // band 0
  now.pixel[40 * kScreenWidth + 639] = 3;  // band 2
  now.pixel[479 * kScreenWidth + 0] = 3;   // the last band
  const std::vector<ScreenRegion> regions = changed_regions(now, before);
  const std::vector<ScreenRegion> want = {{40, 5, 100, 9}, {639, 40, 639, 40}, {0, 479, 0, 479}};
  EXPECT_EQ(regions, want);

  before = now;
  EXPECT_TRUE(changed_regions(now, before).empty());
  now.pixel.fill(1);
  EXPECT_EQ(changed_regions(now, before).size(), static_cast<std::size_t>(kScreenHeight / kDamageBand));
}

}  // namespace
}  // namespace quorblet
