// The recorder: which screens become frames, and when each is written. A
// frame is held until the next one comes, so that the last can be given the
// final screen's longer delay.
#include "record/gif_recorder.h"

#include "output/output_file.h"
#include "record/gif_stream.h"

namespace quorblet {

Result<std::unique_ptr<GifRecorder>> GifRecorder::Open(const std::string& path, int every) {
  if (every < 1) return Failed("a frame needs at least 1 tick, not " + std::to_string(every));
  auto file = OutputFile::Open(path);
  if (!file) return file.failure();
  std::unique_ptr<GifRecorder> r(new GifRecorder(std::move(*file), every));
  auto stream = GifStream::Open(r->file_->file());
  if (!stream) return stream.failure();
  r->stream_ = std::move(*stream);
  return r;
}

GifRecorder::GifRecorder(std::unique_ptr<OutputFile> file, int every)
    : file_(std::move(file)),
      every_(every),
      pending_(std::make_unique<Screen>()),
      written_(std::make_unique<Screen>()) {}

// Defined where OutputFile and GifStream are complete, as unique_ptr needs to delete them. stream_
// is declared after file_, so it goes first, while the file it may still write to exists.
GifRecorder::~GifRecorder() = default;

const std::string& GifRecorder::path() const { return file_->path(); }

std::int64_t GifRecorder::bytes() const { return stream_->bytes(); }

bool GifRecorder::failed() const { return stream_->failed(); }

void GifRecorder::AfterTick(const Screen& screen, std::int32_t tick) {
  if (finished_) return;
  if (frames_ == 0 || tick >= next_due_) Keep(screen, tick);
}

void GifRecorder::Keep(const Screen& screen, std::int32_t tick) {
  if (has_pending_) WritePending(kRecordFrameDelay);
  *pending_ = screen;
  pending_tick_ = tick;
  has_pending_ = true;
  // Counted from the tick kept, not the one that was due: with every 15, a frame at tick 1 makes
  // 16 due, and one kept only at 18 makes 33 due.
  next_due_ = tick + every_;
  ++frames_;
}

void GifRecorder::WritePending(int delay) {
  if (!has_written_ && !note_.empty()) stream_->PutComment(note_);
  stream_->PutFrame(has_written_ ? written_.get() : nullptr, *pending_, delay, "tick " + std::to_string(pending_tick_));
  // The frame just written becomes the base of the next patch without a copy; the older screen
  // left in pending_ is overwritten whole by Keep.
  pending_.swap(written_);
  has_written_ = true;
  has_pending_ = false;
}

Result<> GifRecorder::Finish(const Screen& screen, std::int32_t tick) {
  if (finished_) return Failed("the recording was finished already");
  finished_ = true;
  // With every 15 from tick 1, an end at 31 replaces the pending frame; an end at 40 writes 31
  // with the usual delay and keeps 40.
  if (has_pending_ && pending_tick_ == tick) {
    *pending_ = screen;  // the final screen, should anything have drawn since
  } else {
    Keep(screen, tick);
  }
  WritePending(kRecordFinalDelay);
  // The GIF must be ended before the file is committed; a failure returns without Commit.
  if (Result<> closed = stream_->Close(); !closed) return closed;
  return file_->Commit();
}

}  // namespace quorblet
