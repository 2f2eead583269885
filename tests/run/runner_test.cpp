// The runner's start: a run whose screen could not be made ends there, out
// of memory where it ran out, before anything of its world is painted,
// seeded or ticked; one whose screen was made starts and runs.
#include <gtest/gtest.h>

#include "run/runner.h"
#include "sim/fakes.h"
#include "sim/world.h"

namespace quorblet {
namespace {

TEST(Runner, StartsOrEndsWhereTheScreensMemoryRanOut) {
  struct Case {
    const char* missing;  // where the screen's memory ran out, or null
    bool runs;
  } cases[] = {{nullptr, true}, {"Icons", false}, {"Sprite 3", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing ? c.missing : "made");
    World w(WorldDef{}, 1);
    testing::RecordingSeam seam;
    Runner run(w, seam);
    const Outcome started = run.Start(c.missing);
    EXPECT_EQ(started.running(), c.runs);
    EXPECT_EQ(seam.calls.size(), c.runs ? 1u : 0u);  // the layout painted
    EXPECT_EQ(w.G, c.runs ? w.def.population : 0);
    const RunResult r = run.Run(300);
    if (c.runs) {
      EXPECT_EQ(r.outcome.end, End::None);
      EXPECT_EQ(w.time, 300);
      EXPECT_EQ(r.end_tick, 300);
    } else {
      EXPECT_EQ(r.outcome.end, End::OutOfMemory);
      ASSERT_NE(r.outcome.place, nullptr);
      EXPECT_STREQ(r.outcome.place, c.missing);
      EXPECT_EQ(w.time, 0);
      EXPECT_EQ(r.end_tick, 0);
      EXPECT_EQ(r.population, 0);
    }
  }
}

}  // namespace
}  // namespace quorblet
