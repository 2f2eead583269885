// BitCast: std::bit_cast for C++ libraries that do not have it yet (the one
// of emscripten 3.1.6 among them), on the compilers' own builtin, which both
// g++ and clang evaluate at compile time.
#pragma once

namespace quorblet {

template <typename To, typename From>
constexpr To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From), "BitCast keeps the size");
  return __builtin_bit_cast(To, from);
}

}  // namespace quorblet
