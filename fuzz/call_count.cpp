// The calls made in the libraries a fuzz build instruments
// (-finstrument-functions): a count of the work a reader does that does
// not hang on the machine's speed, so that a target can hold a reader's
// work to its input's length without timing it.
#include <cstdint>

namespace quorblet::fuzz {
std::uint64_t calls = 0;
}  // namespace quorblet::fuzz

extern "C" {
__attribute__((no_instrument_function)) void __cyg_profile_func_enter(void*, void*) { ++quorblet::fuzz::calls; }
__attribute__((no_instrument_function)) void __cyg_profile_func_exit(void*, void*) {}
}

// Counted, the string's allocator is called rather than folded in, and the
// standard library's shared object (which holds it only as C++17 had it)
// lacks two of its members: they are made here.
#include <memory>
template class std::allocator<char>;
