// A headless machine in graphics mode for the toolkit tests, with helpers
// that read the screen as rows of hex palette digits.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless_backend.h"
#include "platform/machine.h"

namespace quorblet::testing {

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int driver = 9, mode = 2;
    m.gfx.initgraph(&driver, &mode, "");
  }
  int px(int x, int y) const { return m.gfx.getpixel(x, y); }
  void Fill(int colour) {
    m.gfx.setfillstyle(1, colour);
    m.gfx.bar(0, 0, 639, 479);
  }
  // Columns x..x+w-1, rows y..y+h-1 as hex digits; `blank` shows as '.'.
  std::vector<std::string> Picture(int x, int y, int w, int h, int blank = -1) const {
    std::vector<std::string> rows;
    for (int r = 0; r < h; ++r) {
      std::string s;
      for (int c = 0; c < w; ++c) {
        const int p = px(x + c, y + r);
        s += p == blank ? '.' : "0123456789ABCDEF"[p];
      }
      rows.push_back(s);
    }
    return rows;
  }
  int Count(int x0, int y0, int x1, int y1, int colour) const {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) n += px(x, y) == colour;
    return n;
  }
  // Number of pixels that differ from a saved screen.
  int Changed(const Screen& before) const {
    int n = 0;
    for (std::size_t i = 0; i < before.pixel.size(); ++i) n += before.pixel[i] != m.gfx.screen().pixel[i];
    return n;
  }
  int hidden() const { return m.mouse.hide_counter(); }

  HeadlessBackend backend;
  Machine m{backend};
};

}  // namespace quorblet::testing
