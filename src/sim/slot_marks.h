// A mark on each slot of the population table, kept as the slots change,
// so that the first marked slot and their number are known without walking
// the table: a word of bits for every 64 slots and, above them, a bit for
// every word that has one set. The world marks the slots whose creature is
// past its death age (for the births) and those whose creature lives (for
// the count of the living).
#pragma once

#include <cstdint>
#include <vector>

namespace quorblet {

class SlotMarks {
 public:
  explicit SlotMarks(int slots)
      : words_(static_cast<std::size_t>(slots + 63) / 64), summary_((words_.size() + 63) / 64) {}

  // Marks slot, or takes its mark away.
  void put(int slot, bool marked) {
    const std::size_t w = static_cast<std::size_t>(slot) / 64;
    const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
    count_ += static_cast<int>(marked) - static_cast<int>((words_[w] & bit) != 0);
    words_[w] = marked ? words_[w] | bit : words_[w] & ~bit;
    const std::uint64_t word_bit = std::uint64_t{1} << (w % 64);
    summary_[w / 64] = words_[w] != 0 ? summary_[w / 64] | word_bit : summary_[w / 64] & ~word_bit;
  }

  // The first marked slot, or -1 when none is.
  int first() const {
    for (std::size_t s = 0; s < summary_.size(); ++s) {
      if (summary_[s] != 0) {
        const std::size_t w = s * 64 + static_cast<std::size_t>(__builtin_ctzll(summary_[s]));
        return static_cast<int>(w * 64 + static_cast<std::size_t>(__builtin_ctzll(words_[w])));
      }
    }
    return -1;
  }

  // How many slots are marked.
  int count() const { return count_; }

  // No slot marked.
  void clear() {
    for (std::uint64_t& w : words_) w = 0;
    for (std::uint64_t& s : summary_) s = 0;
    count_ = 0;
  }

 private:
  std::vector<std::uint64_t> words_;
  std::vector<std::uint64_t> summary_;
  int count_ = 0;
};

}  // namespace quorblet
