// A rows file, a samples file, or both read in step as --resume reads them
// (the row reader, torn tails): each line the expected one or the reading
// stops, a bad line worded in one line of bounded length. The first byte
// picks the file; with both, a NUL byte ends the rows and the samples follow.
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "small_plan.h"

using namespace quorblet;

namespace {

void ReadFiles(unsigned char kind, const std::string& text) {
  if (kind % 3 == 2) {
    const std::size_t nul = text.find('\0');
    std::FILE* rows_file = fuzz::OpenText(text.substr(0, nul));
    std::FILE* samples_file = fuzz::OpenText(nul == std::string::npos ? "" : text.substr(nul + 1));
    if (rows_file && samples_file) {
      RowReader rows(rows_file, fuzz::SmallPlan());
      SamplesReader samples(samples_file, fuzz::SmallPlan());
      fuzz::ReadRows(rows, &samples);
    }
    if (rows_file) std::fclose(rows_file);
    if (samples_file) std::fclose(samples_file);
    return;
  }
  std::FILE* f = fuzz::OpenText(text);
  if (!f) return;
  fuzz::ReadFile(f, kind % 3 == 1, false);
  std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ReadKindAndText(data, size, 1, ReadFiles);
  return 0;
}
