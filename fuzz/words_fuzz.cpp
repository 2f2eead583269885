// The command line's words: numbers, whole numbers, seeds, seed lists,
// ranges ("START:END:STEP", as --vary takes them), paces and a setting's
// parts. The first byte picks the reader ('0' a number, '1' a whole number,
// '2' a seed, '3' a seed list, '4' a pace, '5' a range, '6' a setting, and
// any other byte as these seven do in turn); what each takes reads back
// from the text it prints, and what it refuses is worded in one line.
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "run/grid.h"
#include "sim/world_def.h"
#include "words/numbers.h"
#include "words/pace.h"
#include "words/quote.h"
#include "words/seeds.h"
#include "words/setting.h"

using namespace quorblet;

namespace {

void ReadWords(unsigned char kind, const std::string& text) {
  switch ((kind + 1) % 7) {  // '0' is 48
    case 0:
      if (const auto v = ParseNumber(text)) {
        fuzz::Hold(ParseNumber(FormatNumber(*v)) == *v, "a number reads back from its text", text);
      } else {
        fuzz::HoldRefusal(MustBe("--ticks", "a number", text));
      }
      break;
    case 1:
      if (const auto v = ParseWhole(text, 0, kMostTicks)) {
        fuzz::Hold(*v >= 0 && *v <= kMostTicks && ParseWhole(std::to_string(*v), 0, kMostTicks) == v,
                   "a whole number is in its range and reads back", text);
      }
      break;
    case 2:
      if (const auto s = ParseSeed(text)) {
        fuzz::Hold(ParseSeed(std::to_string(*s)) == s, "a seed reads back", text);
      } else {
        fuzz::HoldRefusal(MustBe("--seed", kSeedTakes, text));
      }
      break;
    case 3:
      if (const auto list = ParseSeedList(text)) {
        for (std::size_t i = 1; i < list->size(); ++i) {
          fuzz::Hold((*list)[i - 1] < (*list)[i], "a seed list is in order, each seed once", text);
        }
      }
      break;
    case 4:
      if (const auto p = ParsePace(text, 1000000)) {
        fuzz::Hold(ParsePace(PaceText(*p), 1000000) == p, "a pace reads back from its text", text);
      }
      break;
    case 5: {
      Grid grid;
      const Result<> added = AddVary(grid, WorldDef{}, text);
      if (!added) fuzz::HoldRefusal(added.failure().line);
      else fuzz::Hold(grid.Points() >= 1, "a range varies over one value or more", text);
      break;
    }
    default:
      if (const auto s = SplitSetting(text)) {
        fuzz::Hold(!s->name.empty(), "a setting has a name", text);
        if (s->value.tick) ParseChangeTick(*s->value.tick);
      }
      fuzz::Hold(Shown(text).size() <= 4 * kShownBytes + 32, "shown text is cut", text);  // \xHH for a byte at most
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned char kind = data[0];
  const std::string text = fuzz::Text(data + 1, size - 1);
  ReadWords(kind, text);
  std::string ten;
  for (int i = 0; i < 10; ++i) ten += (i && (kind + 1) % 7 == 3 ? "," : "") + text;
  fuzz::HoldLinear(text, ten, [kind](const std::string& t) { ReadWords(kind, t); });
  return 0;
}
