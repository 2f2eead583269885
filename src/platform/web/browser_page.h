// The page in a browser: the canvas, the title and the frame clock through
// the page's script (page_library.js), for a program built with emscripten.
#pragma once

#include <string>
#include <utility>

#include "platform/web/web_backend.h"

namespace quorblet {

class BrowserPage final : public Page {
 public:
  // Files the program writes in `downloads` (a folder of its memory) are
  // offered to the page's reader as downloads at each frame.
  explicit BrowserPage(std::string downloads) : downloads_(std::move(downloads)) {}

  double now_ms() override;
  void put(const std::uint8_t* rgba, int x, int y, int w, int h) override;
  void set_title(const std::string& title) override;
  // Suspends the program (its stack is kept) until the browser's next
  // animation frame; the page's events are handled meanwhile.
  void next_frame() override;
  // Each finished file in the downloads folder goes to the page as a
  // download and leaves the folder (a file being written is a dot file).
  void offer_downloads();

 private:
  std::string downloads_;
};

}  // namespace quorblet
