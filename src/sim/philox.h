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

// The stream of one key, a block at a time. The block's rounds are a
// chain of products that the processor overlaps with the turns' own work
// around the call; more blocks worked side by side make longer calls that
// it overlaps less (measured slower in the turns, though faster alone).
class Philox {
 public:
  static constexpr int kWords = 4;

  Philox() : Philox(0) {}
  explicit Philox(std::uint64_t key) : key_(key) {
    philox::MulHiLo(philox::kMul0, key, key_hi_, key_lo_);
    for (int r = 0; r < philox::kRounds; ++r) {
      keys_[r][0] = key + static_cast<std::uint64_t>(r) * philox::kWeyl0;
      keys_[r][1] = static_cast<std::uint64_t>(r) * philox::kWeyl1;
    }
  }

  // The next word of the stream.
  std::uint64_t next() {
    if (at_ == kWords) [[unlikely]]
      Refill();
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
  // The next counter's block. Its higher words stay 0 for 2^64 blocks, so
  // the first round's second product is 0 and the second round's first is
  // the key's (kept from the start): the first two rounds take one product
  // each, eighteen in all.
  [[gnu::noinline]] void Refill() {
    using philox::kMul0, philox::kMul1;
    // The first round: (counter, 0, 0, 0) to (k0, 0, hi ^ k1, lo), k1 = 0.
    std::uint64_t hi, lo;
    philox::MulHiLo(kMul0, ++counter_, hi, lo);
    // The second, on (k0, 0, hi, lo).
    std::uint64_t hi1, lo1;
    philox::MulHiLo(kMul1, hi, hi1, lo1);
    std::uint64_t c0 = hi1 ^ keys_[1][0], c1 = lo1, c2 = key_hi_ ^ lo ^ keys_[1][1], c3 = key_lo_;
#pragma GCC unroll 10
    for (int r = 2; r < philox::kRounds; ++r) {
      std::uint64_t hi0, lo0;
      philox::MulHiLo(kMul0, c0, hi0, lo0);
      philox::MulHiLo(kMul1, c2, hi1, lo1);
      c0 = hi1 ^ (c1 ^ keys_[r][0]);
      c1 = lo1;
      c2 = hi0 ^ (c3 ^ keys_[r][1]);
      c3 = lo0;
    }
    words_ = {c0, c1, c2, c3};
    at_ = 0;
  }

  std::uint64_t key_ = 0;
  // The product of the first multiplier and the key: the second round's.
  std::uint64_t key_hi_ = 0, key_lo_ = 0;
  // Each round's two keys, read from here rather than formed in the
  // rounds: a 64-bit constant is a move of its own before its xor, a key
  // read from memory is the xor's operand.
  std::uint64_t keys_[philox::kRounds][2] = {};
  std::uint64_t counter_ = 0;
  std::array<std::uint64_t, kWords> words_{};
  int at_ = kWords;
};

}  // namespace quorblet
