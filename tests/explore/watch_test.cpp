// Watched runs on the scripted headless backend: what the inspector and the
// run panel show and do, and that the world never knows of them.
#include "explore/watch.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

#include "common/said.h"
#include "explore/creature_view.h"
#include "explore/inspector.h"
#include "explore/run_panel.h"
#include "platform/headless_backend.h"
#include "watch_fixture.h"

namespace quorblet {
namespace {

using testing::DumpOf;
using testing::Isolated;
using testing::Join;
using testing::ReferenceRun;
using testing::ScriptedWatch;
using testing::TabAndPress;
using testing::Typed;
namespace panel = testing::panel;

constexpr int kLeft = 1, kRight = 2;

TEST(Inspector, ShowsTheCreatureTheEyeSeesAtTheClickAndPutsTheScreenBack) {
  struct Case {
    std::uint64_t seed;
    std::int32_t tick;
    bool pregnant;
  };
  for (const Case c : {Case{4242, 1, false}, Case{4242, 1800, true}, Case{1, 2750, true}, Case{77, 950, false}}) {
    const auto target = Isolated(c.seed, c.tick, c.pregnant);
    ASSERT_TRUE(target) << c.seed << " " << c.tick;
    ScriptedWatch run(c.seed, {{c.tick, kLeft, target.x, target.y, {}, true}}, c.tick);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.LastLine(), "ended: key " + std::to_string(c.tick));
    ASSERT_EQ(run.backend.dialogs(), 1);
    ASSERT_EQ(run.backend.captures().size(), 1u);

    // The batch runner's world and screen at that tick, with the inspector of
    // the slot shown over it.
    ReferenceRun ref(c.seed, c.tick);
    const auto view = ViewOf(*ref.w, target.slot);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->pregnant, c.pregnant);
    const Screen before = ref.screen();
    ref.backend.arm();
    Inspect(ref.seam, *view);
    EXPECT_TRUE(run.backend.captures()[0].pixel == ref.backend.captured.pixel)
        << "seed " << c.seed << " tick " << c.tick << " slot " << target.slot;
    EXPECT_FALSE(ref.backend.captured.pixel == before.pixel) << "the inspector was drawn";
    // Closed, it leaves the screen as the batch runner's.
    EXPECT_TRUE(run.screen().pixel == before.pixel);
    EXPECT_EQ(DumpOf(*run.w), DumpOf(*ref.w));
  }
}

TEST(Inspector, AClickOnNothingOpensNothing) {
  // The grey beside the arena, and white inside it at the start (no creature
  // drawn before the first tick).
  ScriptedWatch run(4242, {{0, kLeft, 300, 200, {13}, true}, {100, kLeft, 100, 100, {13}, true}}, 150);
  ScriptedWatch early(4242, {{0, kLeft, 300, 200, {13}, true}}, 20);
  for (const ScriptedWatch* r : {&run, &early}) {
    EXPECT_EQ(r->backend.dialogs(), 0);
    EXPECT_EQ(r->backend.clicks_left(), 0);
  }
  EXPECT_EQ(run.LastLine(), "ended: key 150");
  const ReferenceRun ref(4242, 150);
  EXPECT_TRUE(run.screen().pixel == ref.screen().pixel);
}

TEST(RunPanel, ARunWithInspectionsAndPanelsEndsAsThePlainRunDoes) {
  const std::uint64_t seed = 287;  // the table fills in tick 7368
  const auto at50 = Isolated(seed, 52);
  const auto at3000 = Isolated(seed, 3000);
  ASSERT_TRUE(at50 && at3000);
  const std::string shot = ::testing::TempDir() + "panel52.png";
  ScriptedWatch run(seed, {
                              // Two steps, the screen saved, then flat out.
                              {50, kRight, 600, 20,
                               Join({TabAndPress(panel::kStep),
                                     TabAndPress(panel::kStep),
                                     std::vector<int>(panel::kField, 9),
                                     Typed(shot),
                                     {9, 9, 32},
                                     TabAndPress(panel::kFlatOut),
                                     {13}})},
                              {52, kLeft, at50.x, at50.y, {}},                    // closed with Escape
                              {100, kLeft, 100, 300, {}},                         // nothing there
                              {120, kRight, 10, 470, {32, 13}},                   // paused (the first radio)
                              {120, kRight, 300, 200, {9, 32, 9, 9, 9, 32, 27}},  // 15 and flat out chosen, then Escape
                              {120, kRight, 639, 479, {9, 9, 32, 13}},            // 60 ticks a second
                              {3000, kLeft, at3000.x, at3000.y, {13}},            // closed with Enter (OK)
                          });
  const ReferenceRun ref(seed, 100000);
  ASSERT_EQ(ref.result.outcome.end, End::Full);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.LastLine(), ref.EndLine(100000));
  EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "seed: 287");
  EXPECT_EQ(run.w->time, ref.w->time);
  EXPECT_TRUE(run.screen().pixel == ref.screen().pixel) << "the final screen is the plain run's";
  EXPECT_EQ(DumpOf(*run.w), DumpOf(*ref.w));
  EXPECT_EQ(run.backend.dialogs(), 6);
  EXPECT_EQ(run.backend.clicks_left(), 0);
  EXPECT_FALSE(run.backend.stalled());
  EXPECT_EQ(run.backend.pace(), Pace::PerSecond(60));
  EXPECT_EQ(run.backend.seed(), seed);
  // The screen saved after the two steps is the batch runner's at tick 52.
  const ReferenceRun at52(seed, 52);
  const std::string want = ::testing::TempDir() + "want52.png";
  ASSERT_TRUE(write_png(at52.screen(), want));
  const std::string saved = testing::ReadWhole(shot);
  EXPECT_FALSE(saved.empty());
  EXPECT_TRUE(saved == testing::ReadWhole(want)) << "the saved screen is the batch runner's";
}

TEST(RunPanel, SavedScreensAreTheBatchRunnersScreenshotsAtTheirTicks) {
  const std::uint64_t seed = 4242;
  const std::string dir = ::testing::TempDir();
  const auto save_as = [](const std::string& path) {
    return Join({std::vector<int>(panel::kField, 9), Typed(path), {9, 9, 32}});
  };
  // At tick 40, again after a step, and once more somewhere it cannot go.
  ScriptedWatch run(seed,
                    {{40, kRight, 500, 100,
                      Join({save_as(dir + "s40.png"),
                            TabAndPress(panel::kStep),
                            save_as(dir + "s41.png"),
                            save_as("/nonexistent-folder/s.png"),
                            {13}}),
                      false}},
                    60);
  EXPECT_EQ(run.LastLine(), "ended: key 60");
  for (const int tick : {40, 41}) {
    const ReferenceRun ref(seed, tick);
    const std::string want = dir + "w" + std::to_string(tick) + ".png";
    ASSERT_TRUE(write_png(ref.screen(), want));
    const std::string saved = testing::ReadWhole(dir + "s" + std::to_string(tick) + ".png");
    EXPECT_FALSE(saved.empty()) << tick;
    EXPECT_TRUE(saved == testing::ReadWhole(want)) << "tick " << tick;
  }
  const ReferenceRun end(seed, 60);
  EXPECT_TRUE(run.screen().pixel == end.screen().pixel);
}

TEST(RunPanel, EndRunEndsAsAKeyAndEscapeLeavesThePaceAlone) {
  const std::uint64_t seed = 4242;
  // End run at tick 120.
  ScriptedWatch ended(seed, {{120, kRight, 500, 100, TabAndPress(panel::kEndRun)}});
  EXPECT_EQ(ended.status, 0);
  EXPECT_EQ(ended.LastLine(), "ended: key 120");
  const ReferenceRun at120(seed, 120);
  EXPECT_TRUE(ended.screen().pixel == at120.screen().pixel);
  EXPECT_EQ(DumpOf(*ended.w), DumpOf(*at120.w));

  // Flat out chosen, then Escape: the pace stays and the run goes on to its key.
  ScriptedWatch escaped(seed, {{30, kRight, 500, 100, {9, 9, 9, 9, 32, 27}}}, 90);
  EXPECT_EQ(escaped.LastLine(), "ended: key 90");
  EXPECT_EQ(escaped.backend.pace(), Pace::PerSecond(60));
  EXPECT_EQ(escaped.backend.dialogs(), 1);
}

TEST(RunPanel, StepsMoveAPausedRunOnATickAtATime) {
  const std::uint64_t seed = 4242;
  // Paused from the start: no tick runs but the three steps.
  std::vector<ScriptedClick> clicks = {
      {0, kRight, 500, 100, Join({TabAndPress(panel::kStep), TabAndPress(panel::kStep), TabAndPress(panel::kStep)})}};
  ScriptedWatch run(seed, clicks, std::nullopt, Pace::Paused());
  EXPECT_TRUE(run.backend.stalled());  // then nothing was left to move it on
  EXPECT_EQ(run.LastLine(), "ended: key 3");
  const ReferenceRun at3(seed, 3);
  EXPECT_TRUE(run.screen().pixel == at3.screen().pixel);
  EXPECT_EQ(DumpOf(*run.w), DumpOf(*at3.w));
}

TEST(RunPanel, OffersTheFivePacesAndTheRunsOwnWhenItIsNoneOfThem) {
  EXPECT_EQ(PanelPaces(Pace::PerSecond(60)).size(), 5u);
  EXPECT_EQ(PanelPaces(Pace::Paused()).size(), 5u);
  EXPECT_EQ(PanelPaces(Pace::FlatOut()).size(), 5u);
  const auto paces = PanelPaces(Pace::PerSecond(7));
  ASSERT_EQ(paces.size(), 6u);
  EXPECT_EQ(paces.back(), Pace::PerSecond(7));
  // A run at 7 ticks a second keeps its pace through Resume; 240 chosen instead
  // takes the fourth radio button.
  ScriptedWatch kept(4242, {{10, kRight, 500, 100, {13}}}, 20, Pace::PerSecond(7));
  EXPECT_EQ(kept.backend.pace(), Pace::PerSecond(7));
  ScriptedWatch chosen(4242, {{10, kRight, 500, 100, {9, 9, 9, 32, 13}}}, 20, Pace::PerSecond(7));
  EXPECT_EQ(chosen.backend.pace(), Pace::PerSecond(240));
}

// A dialog closed with Escape leaves its focus mark's dotted line style
// behind; the next dialog must still draw solid frames and boxes.
TEST(RunPanel, ADialogClosedWithEscapeLeavesTheDrawingAsItWas) {
  const auto target = Isolated(4242, 100);
  ASSERT_TRUE(target);
  ScriptedWatch run(4242,
                    {{100, kRight, 500, 100, {27}, true},
                     {100, kRight, 500, 100, {27}, true},
                     {100, kLeft, target.x, target.y, {27}, true},
                     {100, kLeft, target.x, target.y, {27}, true}},
                    100);
  ASSERT_EQ(run.backend.captures().size(), 4u);
  EXPECT_TRUE(run.backend.captures()[0].pixel == run.backend.captures()[1].pixel) << "the panel again";
  EXPECT_TRUE(run.backend.captures()[2].pixel == run.backend.captures()[3].pixel) << "the inspector after it";
  const ReferenceRun ref(4242, 100);
  EXPECT_TRUE(run.screen().pixel == ref.screen().pixel);
}

// A run that fills its table shows how it ended (in a window, in the title,
// until a key); the end line is out first. --exit-at-end skips the wait.
TEST(WatchRun, AFullTableIsShownBeforeTheWindowCloses) {
  const std::uint64_t seed = 287;  // the table fills in tick 7368
  ScriptedWatch held(seed, {});
  EXPECT_EQ(held.status, 0);
  EXPECT_EQ(held.backend.end(), "ended: full 7368");
  EXPECT_EQ(held.LastLine(), "ended: full 7368");
  ScriptedWatch closed(seed, {}, std::nullopt, Pace::PerSecond(60), nullptr, true);
  EXPECT_EQ(closed.backend.end(), "") << "not told: the window closes at once";
  EXPECT_EQ(closed.LastLine(), "ended: full 7368");
  EXPECT_TRUE(held.screen().pixel == closed.screen().pixel);
}

// A world that dies out says so (on standard error and in the title) in the
// tick its last creature dies, and runs on as the rules say.
TEST(WatchRun, AWorldThatDiesOutSaysSoAndRunsOn) {
  WorldDef dying;
  ASSERT_EQ(Said(SetAssignment(dying, "death_min=0.01")), "");
  ASSERT_EQ(Said(SetAssignment(dying, "death_max=0.02")), "");
  ScriptedWatch run(4242, {}, 500, Pace::PerSecond(60), nullptr, false, dying);
  EXPECT_NE(run.err.find("\ndied out at tick 378\nended: key 500\n"), std::string::npos) << run.err;
  EXPECT_EQ(run.backend.died_out(), 378);
  EXPECT_TRUE(run.backend.custom());
  const ReferenceRun ref(4242, 500, dying);
  EXPECT_TRUE(run.screen().pixel == ref.screen().pixel);
  ScriptedWatch classic(4242, {}, 500);
  EXPECT_EQ(classic.backend.died_out(), -1);
  EXPECT_FALSE(classic.backend.custom());
  EXPECT_EQ(classic.err.find("died out"), std::string::npos);
}

// A world that dies out and lives again says so each time it dies out, and
// the title says the latest: died out, living again (nothing said), died out
// again; a world seeded with nobody living died out at tick 0.
TEST(WatchRun, AWorldThatLivesAgainSaysEachDeathAndTheTitleTheLatest) {
  const std::vector<std::string> again = {
      "dead=5886",           "old=5890",           "pregnancy=238",       "death_max=0.002166",
      "death_min=0.0004722", "strength_max=7.657", "strength_min=-0.7403"};
  const std::vector<std::string> empty = {"population=1", "seed_ages=32767", "dead=5000"};
  const struct {
    const std::vector<std::string>* world;
    std::uint16_t seed;
    std::int32_t key;
    const char* said;
    std::int32_t title;  // the tick the title says it died out in (-1: none)
  } cases[] = {
      {&again, 17611, 10000, "died out at tick 9789\n", 9789},
      {&again, 17611, 11000, "died out at tick 9789\n", -1},
      {&again, 17611, 12000, "died out at tick 9789\ndied out at tick 11619\n", 11619},
      {&empty, 3, 10, "died out at tick 0\n", 0},
  };
  for (const auto& c : cases) {
    WorldDef def;
    for (const std::string& s : *c.world) ASSERT_EQ(Said(SetAssignment(def, s)), "") << s;
    ScriptedWatch run(c.seed, {}, c.key, Pace::PerSecond(60), nullptr, false, def);
    std::string said;
    for (std::size_t at = run.err.find("died out"); at != std::string::npos; at = run.err.find("died out", at + 1)) {
      said += run.err.substr(at, run.err.find('\n', at) + 1 - at);
    }
    EXPECT_EQ(said, c.said) << c.key;
    EXPECT_EQ(run.backend.died_out(), c.title) << c.key;
  }
}

// A name is saved whole, however long; one longer than any path the system
// opens is refused, never cut to fit.
TEST(RunPanel, LongNamesAreSavedWholeOrNotAtAll) {
  const std::string dir = ::testing::TempDir() + "longnames";
  std::filesystem::remove_all(dir);
  const std::string folder = dir + "/a-folder-with-a-rather-long-name/and-another-level-below-it";
  std::filesystem::create_directories(folder);
  const std::string whole = folder + "/screen-of-the-run.png";
  const std::string too_long = folder + "/" + std::string(PATH_MAX, 'x');
  const auto save_as = [](const std::string& path) {
    return Join({std::vector<int>(panel::kField, 9), Typed(path), {9, 9, 32}});
  };
  ScriptedWatch run(4242, {{40, kRight, 500, 100, Join({save_as(whole), save_as(too_long), {13}}), false}}, 60);
  EXPECT_EQ(run.LastLine(), "ended: key 60");
  EXPECT_FALSE(testing::ReadWhole(whole).empty()) << whole;
  std::size_t entries = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) entries += e.is_regular_file();
  EXPECT_EQ(entries, 1u) << "no file under a cut name";
  std::filesystem::remove_all(dir);
}

// The panel names the GIF that Record would write, under the check box.
TEST(RunPanel, NamesTheRecordingRecordWrites) {
  ScriptedWatch run(4242, {{1800, kRight, 500, 100, {27}, true}}, 1800);
  ASSERT_EQ(run.backend.captures().size(), 1u);
  const Screen& shown = run.backend.captures()[0];
  HeadlessBackend backend;
  Machine m(backend);
  int driver = 9, mode = 2;
  m.gfx.initgraph(&driver, &mode, "");
  const int x = kRunPanelBox.x + 6, y = kRunPanelBox.y + 203;
  m.gfx.setfillstyle(SOLID_FILL, 7);
  m.gfx.bar(x, y, 639, y + 7);
  m.gfx.setcolor(8);
  m.gfx.settextjustify(LEFT_TEXT, TOP_TEXT);
  m.gfx.moveto(x, y);
  m.gfx.outtext("quorblet-4242-1800.gif");
  int differ = 0;
  for (int py = y; py <= y + 7; ++py) {
    for (int px = x; px < x + 8 * 24; ++px) differ += shown.at(px, py) != m.gfx.screen().at(px, py);
  }
  EXPECT_EQ(differ, 0);
}

// Without memory to save the screen under it, a dialog is not shown.
TEST(ShowDialog, WithoutMemoryForTheScreenUnderItShowsNothing) {
  HeadlessBackend backend;
  Machine m(backend);
  DisplaySeam seam(m);
  int driver = 9, mode = 2;
  m.gfx.initgraph(&driver, &mode, "");
  m.gfx.setfillstyle(SOLID_FILL, 3);
  m.gfx.bar(0, 0, 639, 479);
  const Screen before = m.gfx.screen();
  _dialogitem ok = ItemDef{.type = kPushButton, .x = 10, .y = 10, .w = 60, .h = 20, .text = "OK"};
  DialogItem list[] = {&ok};
  const PortHeap none{+[](std::size_t) -> void* { return nullptr; }, std::free};
  EXPECT_EQ(ShowDialog(seam, DialogBox{100, 100, 200, 100}, list, 1, none), kDialogOutOfMemory);
  EXPECT_TRUE(m.gfx.screen().pixel == before.pixel);
}

}  // namespace
}  // namespace quorblet
