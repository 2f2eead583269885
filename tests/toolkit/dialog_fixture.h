// A headless machine whose keyboard and pointer scripts can be watched: a
// hook runs when the key script runs out (to look at the open dialog and
// end it), and every pointer reading can record the screen.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/headless_backend.h"
#include "toolkit/dialog.h"
#include "toolkit/mouse.h"
#include "toolkit_fixture.h"

namespace quorblet::testing {

class ProbeBackend : public HeadlessBackend {
 public:
  bool key_waiting() override {
    if (keys_left() == 0 && on_keys_out) {
      auto hook = std::move(on_keys_out);
      on_keys_out = nullptr;
      hook();
    }
    return HeadlessBackend::key_waiting();
  }
  PointerState pointer() override {
    if (record_pointer && screen() != nullptr) seen.push_back(*screen());
    return HeadlessBackend::pointer();
  }

  std::function<void()> on_keys_out;
  bool record_pointer = false;
  std::vector<Screen> seen;  // the screen at each pointer reading
};

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int driver = 9, mode = 2;
    m.gfx.initgraph(&driver, &mode, "");
    mouseHI(m);
    Fill(3);
  }
  void Fill(int colour) {
    m.gfx.setfillstyle(1, colour);
    m.gfx.bar(0, 0, 639, 479);
  }
  // Runs the dialog at (100, 80) size (300, 200) on the keys; when they run
  // out while it is open, the screen is kept in `open` and Escape ends it.
  int Run(std::vector<_dialogitem>& items, const std::vector<int>& keys) {
    list.clear();
    for (_dialogitem& item : items) list.push_back(&item);
    std::vector<int> codes;
    for (int k : keys) {
      if (k >= 256) {
        codes.push_back(0);
        codes.push_back(k - 256);
      } else {
        codes.push_back(k);
      }
    }
    backend.push_keys(codes);
    ran_out = false;
    backend.on_keys_out = [this] {
      ran_out = true;
      open = m.gfx.screen();
      backend.push_keys({27});
    };
    const int result = Dialog(m, 100, 80, 300, 200, list.data(), static_cast<int>(list.size()));
    backend.on_keys_out = nullptr;
    return result;
  }
  // The open dialog's pixel at dialog coordinates.
  int at(int dx, int dy) const { return open.at(100 + dx, 80 + dy); }

  ProbeBackend backend;
  Machine m{backend};
  std::vector<DialogItem> list;
  Screen open{};
  bool ran_out = false;
};

// A text buffer of exactly group + 2 bytes on the heap, so that a write
// past it shows under the address sanitizer.
struct Buffer {
  Buffer(const char* text, int group) : bytes(new char[group + 2]()) {
    for (int i = 0; text[i] != '\0'; ++i) bytes[i] = text[i];
  }
  std::unique_ptr<char[]> bytes;
  char* get() { return bytes.get(); }
};

}  // namespace quorblet::testing
