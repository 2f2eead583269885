// GIF's variable-width LZW: codes of bits + 1 bits and up to 12, packed from
// the lowest bit, a clear code first and when the table is full, the end
// code last.
#include "record/lzw.h"

#include <algorithm>

namespace quorblet {

void LzwEncoder::Reset() {
  std::fill(next_.begin(), next_.end(), 0);
  running_code_ = end_ + 1;
  running_bits_ = bits_ + 1;
  max_code1_ = 1 << running_bits_;
}

void LzwEncoder::Byte(std::uint8_t b) {
  block_[++block_[0]] = b;
  if (block_[0] == 255) {
    out_->insert(out_->end(), block_.begin(), block_.end());
    block_[0] = 0;
  }
}

void LzwEncoder::Put(int code) {
  shift_word_ |= static_cast<std::uint32_t>(code) << shift_bits_;
  shift_bits_ += running_bits_;
  while (shift_bits_ >= 8) {
    Byte(static_cast<std::uint8_t>(shift_word_));
    shift_word_ >>= 8;
    shift_bits_ -= 8;
  }
  // The next code no longer fits: one bit more, from the next code on.
  if (running_code_ >= max_code1_ && code <= kMaxCode) max_code1_ = 1 << ++running_bits_;
}

void LzwEncoder::Flush() {
  while (shift_bits_ > 0) {
    Byte(static_cast<std::uint8_t>(shift_word_));
    shift_word_ >>= 8;
    shift_bits_ -= 8;
  }
  shift_word_ = 0;
  shift_bits_ = 0;
  if (block_[0] > 0) out_->insert(out_->end(), block_.begin(), block_.begin() + block_[0] + 1);
  block_[0] = 0;
}

void LzwEncoder::Encode(const std::uint8_t* pixels, std::size_t count, int bits,
                        std::vector<std::uint8_t>* blocks) {
  bits_ = bits;
  clear_ = 1 << bits;
  end_ = clear_ + 1;
  next_.resize(static_cast<std::size_t>(kMaxCode + 1) << bits);
  out_ = blocks;
  out_->clear();
  block_[0] = 0;
  shift_word_ = 0;
  shift_bits_ = 0;
  Reset();
  Put(clear_);
  if (count > 0) {
    int prefix = pixels[0];
    for (std::size_t i = 1; i < count; ++i) {
      const int pixel = pixels[i];
      const std::size_t key = (static_cast<std::size_t>(prefix) << bits) | pixel;
      const int code = next_[key];
      if (code != 0) {
        prefix = code;
        continue;
      }
      Put(prefix);
      if (running_code_ >= kMaxCode) {
        Put(clear_);
        Reset();
      } else {
        next_[key] = static_cast<std::uint16_t>(running_code_++);
      }
      prefix = pixel;
    }
    Put(prefix);
  }
  Put(end_);
  Flush();
}

}  // namespace quorblet
