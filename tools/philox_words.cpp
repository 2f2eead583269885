// Writes the words of the Philox stream of a key, as the worlds under
// generator=philox draw them: as raw 64-bit words (little-endian, for
// dieharder's standard input), as decimal words, or as the dice of each
// word in hexadecimal floating point, a line each (for numpy to check).
#include <cstdint>
#include <cstdio>
#include <string>

#include "cli/cli.h"
#include "sim/philox.h"
#include "words/numbers.h"
#include "words/seeds.h"

int main(int argc, char** argv) {
  using namespace quorblet;
  auto app = cli::MakeApp("quorblet-philox-words",
                          "Writes the Philox4x64-10 stream of a key (counter from 0) to standard output: raw "
                          "words without end (or --count of them), or a line a word.");
  std::string key_text = "0";
  std::int64_t count = 0;
  std::string as = "raw";
  app->add_option("--key", key_text, "The key, a whole number from 0 to 18446744073709551615 (default 0)")
      ->type_name("K");
  cli::AddWhole(*app, "--count", count, 0, INT64_MAX, "The number of words; 0 (the default): without end");
  app->add_option("--as", as, "raw (the default: 8 bytes a word, little-endian), words (decimal) or dice")
      ->type_name("FORM");
  if (const Result<> parsed = cli::Parse(*app, argc, argv); !parsed) return cli::Say(*app, parsed.failure());
  const auto key = ParseSeed(key_text, kLastWideSeed);
  if (!key) return cli::Say(*app, Refused(MustBe("--key", kWideSeedTakes, key_text)));
  if (as != "raw" && as != "words" && as != "dice") {
    return cli::Say(*app, Refused(MustBe("--as", "raw, words or dice", as)));
  }
  Philox stream(*key);
  unsigned char bytes[8 * 512];
  for (std::int64_t n = 0; count == 0 || n < count;) {
    if (as == "raw") {
      int k = 0;
      for (; k < 512 && (count == 0 || n < count); ++k, ++n) {
        const std::uint64_t w = stream.next();
        for (int b = 0; b < 8; ++b) bytes[8 * k + b] = static_cast<unsigned char>(w >> (8 * b));
      }
      if (std::fwrite(bytes, 8, static_cast<std::size_t>(k), stdout) != static_cast<std::size_t>(k)) break;
    } else {
      const std::uint64_t w = stream.next();
      const int written = as == "words" ? std::printf("%llu\n", static_cast<unsigned long long>(w))
                                        : std::printf("%a\n", Philox::Unit(w));
      if (written < 0) break;
      ++n;
    }
  }
  return std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
}
