// The batch runner's world: --set, --world and --print-world, what a custom
// world's outputs say of it, and the refusals of bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "run_program.h"

namespace quorblet {
namespace {

using testing::FreshFolder;
using testing::LastLine;
using testing::ReadFile;
using testing::RunApp;

// The temporary stream is destroyed at the end of the statement, which flushes and closes the
// file, so a program started right after reads the whole text. An existing file is replaced.
void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// Gives each test a folder of its own for world files and outputs. FreshFolder puts the process id
// and the test's name in the path and ends it without a slash, so every use of dir_ adds "/"
// before a file name.
class WorldOptions : public ::testing::Test {
 protected:
  // Done here and not in an initializer of dir_ because FreshFolder asks for the running test's
  // name.
  void SetUp() override { dir_ = FreshFolder("world"); }
  // Runs after a failed ASSERT too, since that returns only from the test's body.
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_;
};

// Feeds what --print-world wrote back through --world and expects identical text, so the writer
// and the reader of world files have to agree on every setting used here.
TEST_F(WorldOptions, APrintedWorldPrintsAsTheSameBytes) {
  const auto plain = RunApp("quorblet-batch", "--print-world");
  ASSERT_EQ(plain.status, 0) << plain.err;
  // The newlines on both sides make each pattern match a whole line: 200 would not be found in a
  // line that said 2000.
  for (const char* line : {"\npopulation = 200\n", "\ndeath_max = 0.001\n", "\nmutation_step = 1\n"}) {
    EXPECT_NE(plain.out.find(line), std::string::npos) << line;
  }
  const auto custom = RunApp("quorblet-batch",
                             "--seed 9 --set mating_exponent=2 --set death_max=0.002@5000 "
                             "--set velocity=0.5@100 --set spin_chance=0.1@100 --print-world");
  ASSERT_EQ(custom.status, 0) << custom.err;
  EXPECT_NE(custom.out.find("\nseed = 9\n"), std::string::npos);
  // The order is not the command line's: tick 5000 was given first and velocity before
  // spin_chance. Changes come out sorted by tick, and the two settings of tick 100 share one
  // [[change]].
  EXPECT_NE(custom.out.find("[[change]]\ntick = 100\nspin_chance = 0.1\nvelocity = 0.5\n\n[[change]]\n"
                            "tick = 5000\ndeath_max = 0.002\n"),
            std::string::npos)
      << custom.out;
  Write(dir_ + "/w.toml", custom.out);
  const auto again = RunApp("quorblet-batch", "--world " + dir_ + "/w.toml --print-world");
  EXPECT_EQ(again.out, custom.out);
  // The settling parameters only in a world that uses them, a named value
  // in quotes.
  EXPECT_EQ(plain.out.find("when_full"), std::string::npos);
  EXPECT_EQ(plain.out.find("crowding"), std::string::npos);
  const auto settling = RunApp("quorblet-batch", "--set when_full=lose --set crowding=0.5@100 --print-world");
  ASSERT_EQ(settling.status, 0) << settling.err;
  EXPECT_NE(settling.out.find("\nwhen_full = \"lose\"\n"), std::string::npos) << settling.out;
  // Only a value from tick 100 on was given, yet the starting value 0 is printed as well, because
  // the world uses the parameter.
  EXPECT_NE(settling.out.find("\ncrowding = 0\n"), std::string::npos) << settling.out;
  EXPECT_NE(settling.out.find("tick = 100\ncrowding = 0.5\n"), std::string::npos) << settling.out;
  Write(dir_ + "/s.toml", settling.out);
  const auto settled = RunApp("quorblet-batch", "--world " + dir_ + "/s.toml --print-world");
  EXPECT_EQ(settled.out, settling.out);
}

// A world file and the same settings on the command line run the same
// world; --set overrides the file; the file's seed is the run's unless
// --seed is given.
TEST_F(WorldOptions, AFileAndTheSameSettingsRunTheSameWorld) {
  // The file's velocity of 3 differs from the 1.5 given beside it on the command line, so a run
  // that kept the file's value would not match by_sets.
  Write(dir_ + "/w.toml", "seed = 5\nmating_exponent = 2\nvelocity = 3\n[[change]]\ntick = 300\ndeath_max = 0.01\n");
  const std::string sets = "--set mating_exponent=2 --set velocity=1.5 --set death_max=0.01@300";
  const auto by_file =
      RunApp("quorblet-batch", "--world " + dir_ + "/w.toml --set velocity=1.5 --ticks 1500 --no-draw");
  const auto by_sets = RunApp("quorblet-batch", "--seed 5 " + sets + " --ticks 1500 --no-draw");
  const auto classic = RunApp("quorblet-batch", "--seed 5 --ticks 1500 --no-draw");
  ASSERT_EQ(by_file.status, 0) << by_file.err;
  EXPECT_EQ(by_file.out, by_sets.out);
  // Guards the comparison above: if both runs ignored their settings, they would still equal each
  // other, but they would equal the classic run too.
  EXPECT_NE(by_file.out, classic.out);
  // The start line has its own order as well: velocity precedes mating_exponent though it was
  // given second, and the change at tick 300 follows the starting values.
  EXPECT_EQ(by_sets.err, "world: velocity=1.5 mating_exponent=2 death_max=0.01@300\nended: ticks 1500\n");
  EXPECT_EQ(classic.err, "ended: ticks 1500\n");
}

// A custom world's screenshot says how it was made: the command in its
// comment makes the same picture again.
TEST_F(WorldOptions, ACustomWorldsPictureSaysHowToMakeItAgain) {
  const auto r = RunApp("quorblet-batch",
                        "--seed 3 --ticks 400 --set velocity=2 --set mutation=0.5 "
                        "--set spin_chance=0.2@200 --screenshot " +
                            dir_ + "/a.png");
  ASSERT_EQ(r.status, 0) << r.err;
  // The note is searched for in the raw bytes of the picture, so it must be stored there as plain,
  // uncompressed text.
  const std::string png = ReadFile(dir_ + "/a.png");
  const std::string marker = "made again by: quorblet-batch ";
  const auto at = png.find(marker);
  ASSERT_NE(at, std::string::npos);
  // Takes what lies between the marker and " FILE", the place where a file name belongs. The
  // length is the position of " FILE" less the marker's start and its size, and the command
  // therefore ends in "--screenshot", ready for a new path.
  std::string command = png.substr(at + marker.size(), png.find(" FILE", at) - at - marker.size());
  EXPECT_EQ(command,
            "--seed 3 --ticks 400 --set velocity=2 --set mutation=0.5 --set spin_chance=0.2@200 "
            "--screenshot");
  const auto again = RunApp("quorblet-batch", command + " " + dir_ + "/b.png");
  ASSERT_EQ(again.status, 0) << again.err;
  // The whole files are compared, note included, so the note may not depend on the path the
  // picture was written to.
  EXPECT_EQ(ReadFile(dir_ + "/b.png"), png);
  // The classic world's pictures carry no note.
  RunApp("quorblet-batch", "--seed 3 --ticks 400 --screenshot " + dir_ + "/c.png");
  EXPECT_EQ(ReadFile(dir_ + "/c.png").find("QUORBLET"), std::string::npos);
}

TEST_F(WorldOptions, BadWorldsAreOneLineAndRunNothing) {
  Write(dir_ + "/not.toml", "population = 200\nvelocity = = 2\n");
  Write(dir_ + "/bad.toml", "population = 200\n\nvelocity = 500\n");
  Write(dir_ + "/name.toml", "velocty = 2\n");
  Write(dir_ + "/start.toml", "[[change]]\ntick = 10\ncapacity = 900\n");
  Write(dir_ + "/tick.toml", "[[change]]\nvelocity = 2\n");
  Write(dir_ + "/empty.toml", "velocity = 2\n[[change]]\ntick = 10\n");
  // One byte past the most a world file may hold (its bytes never written).
  Write(dir_ + "/huge.toml", "");
  // 16 << 20 is 16777216 bytes, so the file is 16777217 long.
  std::filesystem::resize_file(dir_ + "/huge.toml", (16 << 20) + 1);
  // Nested far past what a parser's stack takes, in a few hundred KB.
  std::string deep;
  // Each "a." is two characters and one level, so the 100th dot, which leads to level 101, stands
  // at column 200. In deep-table.toml the opening bracket moves it to 201.
  for (int i = 0; i < 200000; ++i) deep += "a.";
  Write(dir_ + "/deep.toml", deep + "b = 1\n");
  Write(dir_ + "/deep-table.toml", "population = 200\n[" + deep + "b]\n");
  // A space past ASCII that toml++ 3.3 runs past its test for.
  Write(dir_ + "/unicode.toml", "population = 200\n\xC6\x99velocity = 2\n");
  Write(dir_ + "/backslash.toml", "population = 200\nvelocity = \"\"\"2\\\n  \xC3\xA9\"\"\"\n");
  const std::string f = dir_;
  // The args pass through a shell, so '' reaches the program as an empty argument. The line is
  // only the start of the message, without the program's name; the not.toml case stops where the
  // detail of the syntax error begins.
  const struct {
    std::string args, line;
  } cases[] = {
      {"--world " + f + "/none.toml", "cannot read world file '" + f + "/none.toml': No such file or directory"},
      {"--world " + f, "cannot read world file '" + f + "': Is a directory"},
      {"--world ''", "--world needs a file name"},
      {"--experiment " + f, "cannot read experiment file '" + f + "': Is a directory"},
      {"--world " + f + "/huge.toml", "cannot read world file '" + f +
                                          "/huge.toml': over 16 MB, the most a world "
                                          "or experiment file may hold"},
      {"--world " + f + "/not.toml", "world file '" + f + "/not.toml' line 2 column 12: not TOML: "},
      {"--world " + f + "/deep.toml", "world file '" + f +
                                          "/deep.toml' line 1 column 200: keys, tables and "
                                          "lists nested more than 100 deep"},
      {"--world " + f + "/deep-table.toml", "world file '" + f +
                                                "/deep-table.toml' line 2 column 201: keys, "
                                                "tables and lists nested more than 100 deep"},
      {"--world " + f + "/unicode.toml", "world file '" + f +
                                             "/unicode.toml' line 2 column 1: not TOML: a "
                                             "character past ASCII outside a string or comment"},
      {"--world " + f + "/backslash.toml", "world file '" + f +
                                               "/backslash.toml' line 3 column 3: a character "
                                               "past ASCII after a backslash in a multi-line string is not read"},
      {"--experiment " + f + "/deep.toml", "experiment file '" + f +
                                               "/deep.toml' line 1 column 200: keys, "
                                               "tables and lists nested more than 100 deep"},
      {"--world " + f + "/bad.toml", "world file '" + f +
                                         "/bad.toml' line 3 column 12: velocity=500: velocity "
                                         "takes a number from 0 to 100"},
      {"--world " + f + "/name.toml", "world file '" + f +
                                          "/name.toml' line 1 column 11: velocty=2: unknown world "
                                          "parameter 'velocty' (did you mean velocity?)"},
      {"--world " + f + "/start.toml", "world file '" + f +
                                           "/start.toml' line 3 column 12: capacity=900@10: "
                                           "capacity shapes only the start and cannot change at a tick"},
      {"--world " + f + "/tick.toml", "world file '" + f +
                                          "/tick.toml' line 1 column 1: a [[change]] takes "
                                          "tick = T, a whole tick from 1 to 2147483647"},
      {"--world " + f + "/empty.toml", "world file '" + f +
                                           "/empty.toml' line 2 column 1: a [[change]] changes "
                                           "something: tick = T and at least one NAME = VALUE"},
      {"--set population=900", "population=900: population takes 1 to capacity (700)"},
      {"--set mating_distanse=3",
       "--set mating_distanse=3: unknown world parameter 'mating_distanse' (did you mean mating_distance?)"},
      {"--set mating_distanse=3@10",
       "--set mating_distanse=3@10: unknown world parameter 'mating_distanse' (did you mean mating_distance?)"},
      {"--set velocity=2@0", "--set velocity=2@0: a change takes a whole tick from 1 to 2147483647"},
  };
  for (const auto& c : cases) {
    // The options added here would make a valid run that writes d.csv, so the file's absence below
    // shows that the refusal came before any output.
    const auto r = RunApp("quorblet-batch", c.args + " --seed 1 --ticks 10 --dump " + f + "/d.csv");
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_EQ(r.out, "") << c.args;
    // rfind with position 0 can match only at the very start, which makes this a test for a
    // prefix.
    EXPECT_EQ(r.err.rfind("quorblet-batch: " + c.line, 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(std::filesystem::exists(f + "/d.csv"));
  }
}

// A world of many changes, given in any order: read as the same world, and
// named on the start line by its count and file once its settings are too
// many to list there.
TEST_F(WorldOptions, AWorldOfManyChangesIsReadInAnyOrderAndNamedByItsFile) {
  std::string forward, backward;
  for (int k = 1; k <= 300; ++k) {
    forward += "[[change]]\ntick = " + std::to_string(k) + "\nvelocity = " + std::to_string(k % 5) + "\n";
    // Backward, each change doubled: the later of the two holds.
    const int t = 301 - k;
    // t runs from 300 down to 1. The first value, 9, is never a remainder of 5, so if the earlier
    // of two changes at a tick held, the printed worlds would differ.
    backward += "[[change]]\ntick = " + std::to_string(t) + "\nvelocity = 9\n[[change]]\ntick = " + std::to_string(t) +
                "\nvelocity = " + std::to_string(t % 5) + "\n";
  }
  Write(dir_ + "/forward.toml", forward);
  Write(dir_ + "/backward.toml", backward);
  const auto a = RunApp("quorblet-batch", "--world " + dir_ + "/forward.toml --print-world");
  const auto b = RunApp("quorblet-batch", "--world " + dir_ + "/backward.toml --print-world");
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  // The file has 600 [[change]] tables, but the count is of the 300 settings left once the doubled
  // ones are merged.
  const std::string line = "world: 300 settings, from world file '" + dir_ + "/backward.toml'\n";
  // A single run and a sweep must both open with that line.
  for (const char* run : {"--seed 1 --ticks 400 --no-draw", "--seeds 1-2 --ticks 400"}) {
    const auto r = RunApp("quorblet-batch", "--world " + dir_ + "/backward.toml " + run);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.rfind(line, 0), 0u) << r.err.substr(0, 200);
  }
}

// A sweep of a custom world runs each seed's world as its single run does.
TEST_F(WorldOptions, ASweepRunsEachSeedsCustomWorld) {
  const std::string world = "--set capacity=400 --set mating_exponent=1 --set death_max=0.003@2000 --ticks 6000";
  const auto sweep = RunApp("quorblet-batch", "--seeds 1-3 --no-draw " + world);
  ASSERT_EQ(sweep.status, 0) << sweep.err;
  EXPECT_EQ(sweep.err.rfind("world: capacity=400 mating_exponent=1 death_max=0.003@2000\n", 0), 0u);
  for (int seed = 1; seed <= 3; ++seed) {
    const auto one = RunApp("quorblet-batch", "--seed " + std::to_string(seed) + " --no-draw " + world);
    // "ended: " is 7 characters, so "ended: ticks 6000" leaves "ticks 6000". LastLine is needed
    // because the world line comes first on stderr.
    const std::string end = LastLine(one.err).substr(7);  // "full N" or "ticks N"
    const std::string name = end.substr(0, end.find(' '));
    // For seed 1 ending that way the row must begin "1,ticks,6000". The leading newline ties the
    // seed to the start of a row, so it cannot match the tail of another number.
    EXPECT_NE(sweep.out.find("\n" + std::to_string(seed) + "," + name + "," + end.substr(end.find(' ') + 1)),
              std::string::npos)
        << sweep.out << one.err;
  }
}

}  // namespace
}  // namespace quorblet
