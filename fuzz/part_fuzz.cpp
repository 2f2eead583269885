// A shard's part read as a merge reads it: its stamp ("# quorblet-batch
// experiment STAMP, part K of N"), then its rows, or its samples with their
// mean strengths in full. The first byte picks the file; the rest is its text.
#include <cstddef>
#include <cstdint>

#include "batch/merge.h"
#include "fuzz_check.h"
#include "small_plan.h"

using namespace quorblet;

namespace {

void ReadPart(unsigned char kind, const std::string& text) {
  std::FILE* f = fuzz::OpenText(text);
  if (!f) return;
  if (const std::optional<Stamped> s = ReadStamp(f)) {
    fuzz::Hold(s->stamp.size() == 16 && s->k >= 0 && s->k <= 99999 && s->n >= 0 && s->n <= 99999,
               "a stamp is sixteen digits, a part and a count", text.substr(0, 80));
    fuzz::ReadFile(f, kind % 2 == 1, true);
  }
  std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ReadKindAndText(data, size, 2, ReadPart);
  return 0;
}
