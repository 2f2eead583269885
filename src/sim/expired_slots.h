// The slots of the population table whose creature is past its death age,
// one bit each, so that a birth finds the first of them without walking
// the table: a word of bits for every 64 slots and, above them, a bit for
// every word that has one set. The world marks a slot as its creature's
// age passes its death age, a selection death sets it back, or a newborn
// takes its place.
#pragma once

#include <cstdint>
#include <vector>

namespace quorblet {

class ExpiredSlots {
 public:
  explicit ExpiredSlots(int slots)
      : words_(static_cast<std::size_t>(slots + 63) / 64), summary_((words_.size() + 63) / 64) {}

  // Marks slot as expired or not.
  void put(int slot, bool expired) {
    const std::size_t w = static_cast<std::size_t>(slot) / 64;
    const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
    words_[w] = expired ? words_[w] | bit : words_[w] & ~bit;
    const std::uint64_t word_bit = std::uint64_t{1} << (w % 64);
    summary_[w / 64] = words_[w] != 0 ? summary_[w / 64] | word_bit : summary_[w / 64] & ~word_bit;
  }

  // The first expired slot, or -1 when none is.
  int first() const {
    for (std::size_t s = 0; s < summary_.size(); ++s) {
      if (summary_[s] != 0) {
        const std::size_t w = s * 64 + static_cast<std::size_t>(__builtin_ctzll(summary_[s]));
        return static_cast<int>(w * 64 + static_cast<std::size_t>(__builtin_ctzll(words_[w])));
      }
    }
    return -1;
  }

  // No slot expired.
  void clear() {
    for (std::uint64_t& w : words_) w = 0;
    for (std::uint64_t& s : summary_) s = 0;
  }

 private:
  std::vector<std::uint64_t> words_;
  std::vector<std::uint64_t> summary_;
};

}  // namespace quorblet
