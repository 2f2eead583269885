// A run recorded as an animated GIF: one frame every few ticks of the world,
// each frame stored as the rectangle of the screen that changed since the
// frame before, in the 16 VGA colours, looping for ever.
//
// The frames are the screen after the first tick the recorder is told of,
// then after every `every` ticks from there, and the final screen. A run
// recorded from its start has them after ticks 1, 1 + every, 1 + 2 every, ...
// (tick 1 is the first that draws creatures) and at its end. Each frame
// carries a comment "tick N" naming its tick.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/screen.h"
#include "words/result.h"

namespace quorblet {

class OutputFile;
class GifStream;

// Ticks of the world between two frames, unless told otherwise.
inline constexpr int kDefaultRecordEvery = 15;
// How long each frame is shown, in hundredths of a second; the final
// screen stays longer before the recording starts again.
inline constexpr int kRecordFrameDelay = 4;
inline constexpr int kRecordFinalDelay = 300;

class GifRecorder {
 public:
  // Checks and opens the target (through OutputFile); the reason on
  // failure (a bad target, or every below 1).
  static Result<std::unique_ptr<GifRecorder>> Open(const std::string& path, int every);
  ~GifRecorder();
  GifRecorder(const GifRecorder&) = delete;
  GifRecorder& operator=(const GifRecorder&) = delete;

  // After each tick of the world, with the world's screen as it stands
  // (nothing drawn over it): keeps a frame when the tick is due. Cheap on
  // the other ticks.
  void AfterTick(const Screen& screen, std::int32_t tick);
  // Adds the final screen as the last frame (unless it already is), ends the
  // file and commits it. The reason on failure (a write that failed at any
  // time, a full disk); the file is then not left behind. Only once;
  // AfterTick does nothing after it.
  Result<> Finish(const Screen& screen, std::int32_t tick);

  // A comment written before the first frame: what the run is and how to
  // make it again. None unless set (before the first frame is written).
  void set_note(std::string note) { note_ = std::move(note); }

  // Frames kept so far.
  std::int64_t frames() const { return frames_; }
  int every() const { return every_; }
  const std::string& path() const;
  // Bytes written so far (the frame kept last is written when the next comes).
  std::int64_t bytes() const;
  // Whether a write has failed: the recording is lost, Finish says why.
  bool failed() const;

 private:
  GifRecorder(std::unique_ptr<OutputFile> file, int every);
  void Keep(const Screen& screen, std::int32_t tick);
  // Writes the pending frame, shown for delay hundredths of a second.
  void WritePending(int delay);

  std::unique_ptr<OutputFile> file_;
  std::unique_ptr<GifStream> stream_;
  int every_;
  std::int64_t frames_ = 0;
  // The frame kept last, written once the next one comes (or the end), when
  // its delay is known.
  std::unique_ptr<Screen> pending_;
  std::int32_t pending_tick_ = 0;
  bool has_pending_ = false;
  // The frame written last, which the next one is stored against.
  std::unique_ptr<Screen> written_;
  bool has_written_ = false;
  std::int32_t next_due_ = 0;  // the tick of the next frame, after the first
  bool finished_ = false;
  std::string note_;
};

}  // namespace quorblet
