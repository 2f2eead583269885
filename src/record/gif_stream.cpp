// The GIF encoder on giflib, writing through an output function into the
// caller's file, so the caller decides where and how the bytes land.
#include "record/gif_stream.h"

#include <gif_lib.h>

#include <cerrno>
#include <cstring>

namespace quorblet {

namespace {

std::string Reason(const char* step, int code) {
  // giflib gives null for a code it does not know, and a std::string cannot be built from that.
  const char* why = GifErrorString(code);
  return std::string("GIF encoder (") + step + "): " + (why != nullptr ? why : "failed");
}

}  // namespace

Result<std::unique_ptr<GifStream>> GifStream::Open(std::FILE* out) {
  std::unique_ptr<GifStream> s(new GifStream(out));
  int code = 0;
  // giflib keeps this pointer as UserData for Write, so the stream must stay at one address: it
  // lives on the heap and cannot be copied.
  s->gif_ = EGifOpen(s.get(), &GifStream::Write, &code);
  if (s->gif_ == nullptr) return Failed(Reason("start", code));
  // Has to come before the screen descriptor, which writes the version into the header; the loop,
  // comments, delays and transparency are GIF89a extensions.
  EGifSetGifVersion(s->gif_, true);
  GifColorType colours[16];
  for (int i = 0; i < 16; ++i) {
    colours[i] = {kVgaPalette[i].r, kVgaPalette[i].g, kVgaPalette[i].b};
  }
  ColorMapObject* map = GifMakeMapObject(16, colours);
  const bool ok = map != nullptr &&
                  s->Check(EGifPutScreenDesc(s->gif_, kScreenWidth, kScreenHeight, 4, 0, map), "screen") &&
                  s->PutLoop();
  // giflib made its own copy of the map for the descriptor, and a null map is accepted here.
  GifFreeMapObject(map);
  if (!ok) return Failed(map == nullptr ? "out of memory for the GIF palette" : s->error_);
  return s;
}

GifStream::~GifStream() {
  if (gif_ != nullptr) EGifCloseFile(gif_, nullptr);
}

// The output function giflib calls, which returns the count written. After a first failure it
// writes nothing more, so that reason is kept and no bytes follow a gap.
int GifStream::Write(GifFileType* gif, const unsigned char* bytes, int length) {
  auto* self = static_cast<GifStream*>(gif->UserData);
  if (!self->error_.empty()) return 0;
  // Cleared so that a short write that sets no errno is not given an older call's reason.
  errno = 0;
  const std::size_t n = std::fwrite(bytes, 1, static_cast<std::size_t>(length), self->out_);
  if (n != static_cast<std::size_t>(length)) {
    self->error_ = errno != 0 ? std::strerror(errno) : "write failed";
  }
  self->bytes_ += static_cast<std::int64_t>(n);
  return static_cast<int>(n);
}

bool GifStream::Check(int status, const char* step) {
  // A write that failed earlier counts even when giflib reports success for this step.
  if (status == GIF_OK) return error_.empty();
  // A failed write has named its reason already.
  if (error_.empty()) error_ = Reason(step, gif_ != nullptr ? gif_->Error : 0);
  return false;
}

// The NETSCAPE2.0 application extension: play again from the start, for ever.
bool GifStream::PutLoop() {
  // The array holds 12 bytes with its closing NUL; only the first 11 go into the block.
  static const unsigned char kName[] = "NETSCAPE2.0";
  static const unsigned char kForever[] = {1, 0, 0};  // sub-block 1: loop count 0
  return Check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE), "loop") &&
         Check(EGifPutExtensionBlock(gif_, 11, kName), "loop") &&
         Check(EGifPutExtensionBlock(gif_, 3, kForever), "loop") && Check(EGifPutExtensionTrailer(gif_), "loop");
}

bool GifStream::PutComment(const std::string& comment) {
  if (failed() || gif_ == nullptr) return false;
  return Check(EGifPutComment(gif_, comment.c_str()), "comment");
}

bool GifStream::PutFrame(const Screen* previous, const Screen& next, int delay, const std::string& comment) {
  if (failed() || gif_ == nullptr) return false;
  MakePatch(previous, next, patch_);
  // The comment goes first, so that the graphics control stands right before the image it applies
  // to.
  if (!comment.empty() && !Check(EGifPutComment(gif_, comment.c_str()), "comment")) return false;

  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;  // the next frame is drawn over this one
  control.UserInputFlag = false;
  control.DelayTime = delay;
  control.TransparentColor = patch_.transparent >= 0 ? patch_.transparent : NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const auto length = EGifGCBToExtension(&control, extension);
  const PixelBox& b = patch_.box;
  // With no local map the pixels index the global palette. All rows go in one call: a box of 16 x
  // 10 passes 160 pixels, the count giflib expects from the descriptor.
  return Check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension), "frame") &&
         Check(EGifPutImageDesc(gif_, b.left, b.top, b.width(), b.height(), false, nullptr), "frame") &&
         Check(EGifPutLine(gif_, patch_.pixels.data(), static_cast<int>(patch_.pixels.size())), "frame");
}

Result<> GifStream::Close() {
  if (gif_ != nullptr) {
    int code = 0;
    const int status = EGifCloseFile(gif_, &code);
    // Cleared whatever the status, so that the destructor does not close it again and later
    // PutFrame and PutComment calls return false.
    gif_ = nullptr;
    if (status != GIF_OK && error_.empty()) error_ = Reason("end", code);
  }
  if (failed()) return Failed(error_);
  return {};
}

}  // namespace quorblet
