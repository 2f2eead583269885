// The LZW compression of a GIF image's pixels, as the code sub-blocks that
// follow its descriptor (without the code size byte before them or the
// empty block after them). It codes as giflib's own encoder does (the same
// widths, a clear code when the table is full) with a table indexed by code
// and pixel instead of a hash, so that each pixel costs one lookup.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace quorblet {

class LzwEncoder {
 public:
  // Pixels of bits bits each (2 to 8), compressed into *blocks: sub-blocks
  // of at most 255 bytes, each after a byte of its length.
  void Encode(const std::uint8_t* pixels, std::size_t count, int bits, std::vector<std::uint8_t>* blocks);

 private:
  static constexpr int kMaxCode = 4095;  // the code after the last one given
  void Reset();
  void Put(int code);
  void Byte(std::uint8_t b);
  void Flush();

  // next_[(code << bits) + pixel]: the code of the string of code followed by
  // pixel, 0 for none (the codes given to strings start past the end code).
  std::vector<std::uint16_t> next_;
  int bits_ = 0, clear_ = 0, end_ = 0;
  int running_code_ = 0, running_bits_ = 0, max_code1_ = 0;
  std::uint32_t shift_word_ = 0;
  int shift_bits_ = 0;
  std::array<std::uint8_t, 256> block_{};  // length byte, then up to 255 bytes
  std::vector<std::uint8_t>* out_ = nullptr;
};

}  // namespace quorblet
