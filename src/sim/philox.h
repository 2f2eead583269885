// The independent generator: Philox4x64-10, a counter-based generator. Its
// key is the run's seed (a second key word of 0), its counter starts at 0
// and steps before each block, so the first block is that of counter 1; a
// block's four words are given in order. The same stream as numpy's
// numpy.random.Philox(key=seed).random_raw().
#pragma once

#include <array>
#include <cstdint>

namespace quorblet {

namespace philox {

inline constexpr std::uint64_t kMul0 = 0xD2E7470EE14C6C93u;
inline constexpr std::uint64_t kMul1 = 0xCA5A826395121157u;
inline constexpr std::uint64_t kWeyl0 = 0x9E3779B97F4A7C15u;
inline constexpr std::uint64_t kWeyl1 = 0xBB67AE8584CAA73Bu;
inline constexpr int kRounds = 10;

using Block = std::array<std::uint64_t, 4>;

// The high and low words of a 128-bit product. The compilers of every
// build (g++ natively and for ARM64, clang for WebAssembly) have a 128-bit
// type, and its product is exact, so the bits are the same everywhere.
inline void MulHiLo(std::uint64_t a, std::uint64_t b, std::uint64_t& hi, std::uint64_t& lo) {
  const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
  hi = static_cast<std::uint64_t>(p >> 64);
  lo = static_cast<std::uint64_t>(p);
}

// The block of a counter under a key: ten rounds, the key stepped on by
// the Weyl constants between two.
inline Block Encrypt(Block c, std::uint64_t k0, std::uint64_t k1) {
  for (int r = 0; r < kRounds; ++r) {
    std::uint64_t hi0, lo0, hi1, lo1;
    MulHiLo(kMul0, c[0], hi0, lo0);
    MulHiLo(kMul1, c[2], hi1, lo1);
    c = {hi1 ^ c[1] ^ k0, lo1, hi0 ^ c[3] ^ k1, lo0};
    k0 += kWeyl0;
    k1 += kWeyl1;
  }
  return c;
}

}  // namespace philox

// The stream of one key, a few blocks at a time: the blocks of consecutive
// counters are independent, so their rounds are worked side by side.
class Philox {
 public:
  static constexpr int kBlocks = 2;
  static constexpr int kWords = 4 * kBlocks;

  Philox() = default;
  explicit Philox(std::uint64_t key) : key_(key) {}

  // The next word of the stream.
  std::uint64_t next() {
    if (at_ == kWords) [[unlikely]] Refill();
    return words_[at_++];
  }
  // A whole number from 0 to n - 1 (n >= 1): the high word of w x n.
  int random(int n) {
    std::uint64_t hi, lo;
    philox::MulHiLo(next(), static_cast<std::uint64_t>(n), hi, lo);
    return static_cast<int>(hi);
  }
  // A double in [0, 1): the top 53 bits of w, times 2^-53.
  double dice() { return Unit(next()); }
  static double Unit(std::uint64_t w) { return static_cast<double>(w >> 11) * 0x1p-53; }

  std::uint64_t key() const { return key_; }

 private:
  // The next blocks' counters, their rounds worked block beside block on
  // words held apart (so that they stay in registers).
  [[gnu::noinline]] void Refill() {
    std::uint64_t c0[kBlocks], c1[kBlocks], c2[kBlocks], c3[kBlocks];
    for (int b = 0; b < kBlocks; ++b) {
      c0[b] = ++counter_;  // the counter's higher words stay 0 for 2^64 blocks
      c1[b] = c2[b] = c3[b] = 0;
    }
    std::uint64_t k0 = key_, k1 = 0;
#pragma GCC unroll 10
    for (int r = 0; r < philox::kRounds; ++r) {
#pragma GCC unroll 8
      for (int b = 0; b < kBlocks; ++b) {
        std::uint64_t hi0, lo0, hi1, lo1;
        philox::MulHiLo(philox::kMul0, c0[b], hi0, lo0);
        philox::MulHiLo(philox::kMul1, c2[b], hi1, lo1);
        c0[b] = hi1 ^ c1[b] ^ k0;
        c1[b] = lo1;
        c2[b] = hi0 ^ c3[b] ^ k1;
        c3[b] = lo0;
      }
      k0 += philox::kWeyl0;
      k1 += philox::kWeyl1;
    }
    for (int b = 0; b < kBlocks; ++b) {
      words_[4 * b] = c0[b];
      words_[4 * b + 1] = c1[b];
      words_[4 * b + 2] = c2[b];
      words_[4 * b + 3] = c3[b];
    }
    at_ = 0;
  }

  std::uint64_t key_ = 0;
  std::uint64_t counter_ = 0;
  std::array<std::uint64_t, kWords> words_{};
  int at_ = kWords;
};

}  // namespace quorblet
