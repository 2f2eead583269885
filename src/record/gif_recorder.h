// A run recorded as an animated GIF: one frame every few ticks of the world,
// each frame stored as the rectangle of the screen that changed since the
// frame before, in the 16 VGA colours, looping for ever.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/screen.h"

namespace quorblet {

class OutputFile;
class GifStream;

// Ticks of the world between two frames, unless told otherwise.
inline constexpr int kDefaultRecordEvery = 10;
// How long each frame is shown, in hundredths of a second; the final
// screen stays longer before the recording starts again.
inline constexpr int kRecordFrameDelay = 2;
inline constexpr int kRecordFinalDelay = 300;

// Whether the screen after tick is a frame of a recording that keeps one
// every `every` ticks: ticks 1, 1 + every, 1 + 2 * every, ... (tick 1 is the
// first that draws creatures). The final screen is a frame as well.
constexpr bool IsFrameTick(std::int32_t tick, int every) {
  return tick >= 1 && (tick - 1) % every == 0;
}

class GifRecorder {
 public:
  // Checks and opens the target (through OutputFile); nullptr and *error on
  // failure (a bad target, or every below 1).
  static std::unique_ptr<GifRecorder> Open(const std::string& path, int every, std::string* error);
  ~GifRecorder();
  GifRecorder(const GifRecorder&) = delete;
  GifRecorder& operator=(const GifRecorder&) = delete;

  // After each tick of the world, with the screen as it stands: keeps a
  // frame when the tick is due.
  void AfterTick(const Screen& screen, std::int32_t tick);
  // Adds the final screen as the last frame (unless it already is), ends the
  // file and commits it. False and *error on failure.
  bool Finish(const Screen& screen, std::int32_t tick, std::string* error);

  // Frames kept so far (the pending one included).
  std::int64_t frames() const { return frames_; }
  int every() const { return every_; }
  const std::string& path() const;

 private:
  GifRecorder(std::unique_ptr<OutputFile> file, int every);
  // Writes the pending frame, shown for delay hundredths of a second.
  void WritePending(int delay);

  std::unique_ptr<OutputFile> file_;
  std::unique_ptr<GifStream> stream_;
  int every_;
  std::int64_t frames_ = 0;
  // The frame kept last, written once the next one comes (or the end), when
  // its delay is known.
  std::unique_ptr<Screen> pending_;
  std::int32_t pending_tick_ = -1;
  bool finished_ = false;
};

}  // namespace quorblet
