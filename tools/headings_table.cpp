// Prints the heading table as this machine's C library works it out, one
// "{cos, sin}," line a heading in hexadecimal floating point, for
// the web build: emscripten's sine and cosine differ from the C library's in
// the last bit for a few hundred of the 10000 headings, and a run takes the
// table of the native programs so that its pixels are theirs.
#include <cstdio>

#include "sim/headings.h"

int main() {
  const quorblet::HeadingTable& table = quorblet::HeadingTable::get();
  for (int v = 0; v < 10000; ++v) {
    const quorblet::Heading& h = table[v];
    std::printf("{%a, %a},\n", h.cos, h.sin);
  }
  return std::ferror(stdout) != 0 || std::fflush(stdout) != 0;
}
