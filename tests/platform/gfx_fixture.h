// A graphics library in graphics mode on a black screen, with helpers that
// list and count the pixels a call changed.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

#include "platform/graphics.h"

namespace quorblet::testing {

struct Pixel {
  int x, y;
  bool operator==(const Pixel&) const = default;
};

class GfxTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  void Start() {
    int driver = 9, mode = 2;
    g.initgraph(&driver, &mode, "");
  }
  void Clear() { g.screen().pixel.fill(0); }
  // Every pixel that is not 0, in row order.
  std::vector<Pixel> Lit() const {
    std::vector<Pixel> lit;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x)
        if (g.screen().at(x, y) != 0) lit.push_back({x, y});
    return lit;
  }
  // Fills the screen with a pattern in which neighbouring pixels differ.
  void Pattern() {
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) g.screen().row(y)[x] = (x * 7 + y * 3) % 16;
  }
  static int PatternAt(int x, int y) { return (x * 7 + y * 3) % 16; }

  Graphics g;
};

}  // namespace quorblet::testing
