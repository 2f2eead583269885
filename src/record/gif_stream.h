// An animated GIF written frame by frame with giflib into an open file: the
// 16 VGA colours as the global palette, looping for ever, each frame a patch
// over the one before.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "record/frame_patch.h"

struct GifFileType;
#include "words/result.h"

namespace quorblet {

class GifStream {
 public:
  // Writes the header, the palette and the loop; the reason on failure.
  static Result<std::unique_ptr<GifStream>> Open(std::FILE* out);
  ~GifStream();
  GifStream(const GifStream&) = delete;
  GifStream& operator=(const GifStream&) = delete;

  // Appends the screen next, shown for delay hundredths of a second and
  // stored as what changed since previous (nullptr: the first frame, whole),
  // with comment before it when not empty. False once anything failed.
  bool PutFrame(const Screen* previous, const Screen& next, int delay, const std::string& comment);
  // A comment block of its own (what the recording is of).
  bool PutComment(const std::string& comment);
  // Ends the file; the reason when this or anything before it failed.
  Result<> Close();

  // Why it failed, once it has.
  const std::string& error() const { return error_; }
  bool failed() const { return !error_.empty(); }
  std::int64_t bytes() const { return bytes_; }

 private:
  explicit GifStream(std::FILE* out) : out_(out) {}
  static int Write(GifFileType* gif, const unsigned char* bytes, int length);
  bool Check(int status, const char* step);
  bool PutLoop();

  std::FILE* out_;
  GifFileType* gif_ = nullptr;
  std::string error_;
  std::int64_t bytes_ = 0;
  FramePatch patch_;
};

}  // namespace quorblet
