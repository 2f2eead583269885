// Whole runs of fixed seeds against a table of their results as a 64-bit
// x86 build gives them: how and when each ended, and hashes of its sample
// rows, of its table at the end and, drawn, of its last screen. Run on every
// kind of machine the project builds for, it holds each to the same bits.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "display/display_seam.h"
#include "platform/headless_backend.h"
#include "run/dump.h"
#include "run/runner.h"
#include "sim/seam.h"

namespace quorblet {
namespace {

std::uint64_t Fnv1a(const void* data, std::size_t n, std::uint64_t h = 14695981039346656037ull) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// Everything written to a temporary file, as text.
std::string Written(std::FILE* f) {
  std::fflush(f);
  std::rewind(f);
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
  std::fclose(f);
  return text;
}

struct Expected {
  int seed;
  bool draw;
  std::int64_t ticks;
  End end;
  std::int32_t end_tick;
  std::uint64_t samples, dump, screen;  // screen: drawn runs only
};

// Seeds that fill the table early and late, one that lives on through all
// its ticks, one that dies out (run through every tick), and one drawn run.
constexpr Expected kRuns[] = {
    {1, false, 100000, End::Full, 11453, 0x98a8e4d56fa773aa, 0xf486fa31eda2ce36, 0},
    {2, false, 100000, End::Full, 13625, 0xa2a20f5128f4774d, 0x2acaddd10889be90, 0},
    {40000, false, 100000, End::Full, 10875, 0x367b3741336042dc, 0xca3cd5c50d02af57, 0},
    {65535, false, 100000, End::Full, 14368, 0xe253c2ce381d151b, 0x622de8a9728dc18a, 0},
    {1234, false, 30000, End::None, 30000, 0x796370749ad9c534, 0x43976e73f05377d4, 0},
    {15, false, 20000, End::None, 20000, 0x10f72da55dde54be, 0x0a203557a388f7cc, 0},
    {3, true, 100000, End::Full, 8831, 0xa096427f49cff353, 0x67d35b98a454f68d, 0x5d45ce973d878638},
};

TEST(SameBits, WholeRunsGiveTheTabledResults) {
  for (const Expected& e : kRuns) {
    World w(WorldDef{}, static_cast<std::uint16_t>(e.seed));
    HeadlessBackend backend;
    auto machine = std::make_unique<Machine>(backend);
    DisplaySeam display(*machine);
    const char* place = nullptr;
    if (e.draw) {
      ASSERT_TRUE(display.GraphicsInit(&place));
    }
    NoSeam none;
    Seam& seam = e.draw ? static_cast<Seam&>(display) : none;
    std::FILE* samples = std::tmpfile();
    std::FILE* dump = std::tmpfile();
    ASSERT_TRUE(samples && dump);
    const RunResult r = RunBatch(w, seam, e.ticks, samples);
    WriteDump(w, dump);
    const std::string rows = Written(samples), table = Written(dump);
    const std::uint64_t screen =
        e.draw ? Fnv1a(machine->gfx.screen().pixel.data(), machine->gfx.screen().pixel.size()) : 0;
    SCOPED_TRACE("seed " + std::to_string(e.seed));
    EXPECT_EQ(r.outcome.end, e.end);
    EXPECT_EQ(r.end_tick, e.end_tick);
    EXPECT_EQ(Fnv1a(rows.data(), rows.size()), e.samples);
    EXPECT_EQ(Fnv1a(table.data(), table.size()), e.dump);
    EXPECT_EQ(screen, e.screen);
  }
}

}  // namespace
}  // namespace quorblet
