// A headless machine in graphics mode, and small helpers to read its screen.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/headless_backend.h"
#include "platform/machine.h"

namespace quorblet::testing {

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int driver = 9, mode = 2;
    m.gfx.initgraph(&driver, &mode, "");
  }
  int px(int x, int y) const { return m.gfx.getpixel(x, y); }
  // The 12 x 12 block at (x, y) as 12 rows of hex digits.
  std::string Block(int x, int y, int size = 12) const {
    std::string s;
    for (int r = 0; r < size; ++r) {
      for (int c = 0; c < size; ++c) s += "0123456789ABCDEF"[px(x + c, y + r)];
      s += '\n';
    }
    return s;
  }
  int Count(int x0, int y0, int x1, int y1, int colour) const {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) n += px(x, y) == colour;
    return n;
  }
  void Fill(int colour) {
    m.gfx.setfillstyle(1, colour);
    m.gfx.bar(0, 0, 639, 479);
  }

  HeadlessBackend backend;
  Machine m{backend};
};

}  // namespace quorblet::testing
