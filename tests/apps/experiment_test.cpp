// Experiments as the batch runner runs them: a grid's rows are its points'
// sweeps led by their values, whatever the threads; an experiment file is
// its command line; an interrupted run carried on ends as an uninterrupted
// one; shards merged are the unsharded run; Slurm is asked through sbatch
// with a job script that no argument can change.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "child_process.h"
#include "run_program.h"
#include "words/quote.h"

namespace quorblet {
namespace {

namespace fs = std::filesystem;
using testing::LastLine;
using testing::ReadFile;
using testing::RunApp;
using testing::RunShell;

// The test's own folder, removed when it ends.
struct Folder {
  const std::string path = testing::FreshFolder("experiment") + "/";
  ~Folder() { fs::remove_all(path); }
};

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Every line of text with lead in front (the header dropped).
std::string Led(const std::string& lead, const std::string& text) {
  std::istringstream in(text);
  std::string line, out;
  std::getline(in, line);
  while (std::getline(in, line)) out += lead + line + "\n";
  return out;
}

// Runs the batch runner with its rows into rows (a file, whose record is
// then written beside it); out holds them.
testing::ProgramRun RunInto(const std::string& args, const std::string& rows) {
  auto r = RunShell("{ " + testing::Command("quorblet-batch") + " " + args + " >" + rows + "; }");
  r.out = ReadFile(rows);
  return r;
}

// The record of what made from, given to to.
void CopyRecord(const std::string& from, const std::string& to) {
  fs::copy_file(from + ".experiment.toml", to + ".experiment.toml", fs::copy_options::overwrite_existing);
}

// A small experiment: two parameters, six points, five seeds, one that dies out.
const std::string kGrid =
    "--seeds 144-148 --ticks 3000 --no-draw --vary mating_exponent=0,8 --vary mutation=0:0.002:0.001";

TEST(Experiment, RowsAreEachPointsSweepLedByItsValuesInGridOrder) {
  const Folder folder;
  const std::string& dir = folder.path;
  const auto one = RunApp("quorblet-batch", kGrid + " --jobs 1 --samples " + dir + "s1.csv");
  const auto many = RunApp("quorblet-batch", kGrid + " --jobs 7 --samples " + dir + "s7.csv");
  ASSERT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(one.out, many.out);
  EXPECT_EQ(ReadFile(dir + "s1.csv"), ReadFile(dir + "s7.csv"));
  std::string rows = "mating_exponent,mutation,seed,end,end_tick,population,mean_strength\n";
  std::string samples = "mating_exponent,mutation,seed,tick,population,mean_strength\n";
  for (const char* e : {"0", "8"}) {
    for (const char* m : {"0", "0.001", "0.002"}) {
      const std::string set = std::string(" --set mating_exponent=") + e + " --set mutation=" + m;
      const auto sweep =
          RunApp("quorblet-batch", "--seeds 144-148 --ticks 3000 --no-draw" + set + " --samples " + dir + "sweep.csv");
      rows += Led(std::string(e) + "," + m + ",", sweep.out);
      samples += Led(std::string(e) + "," + m + ",", ReadFile(dir + "sweep.csv"));
    }
  }
  EXPECT_EQ(one.out, rows);
  EXPECT_EQ(ReadFile(dir + "s1.csv"), samples);
  // Each point's summary, then every run's.
  EXPECT_NE(one.err.find("summary mating_exponent=8 mutation=0.001: 5 runs: "), std::string::npos) << one.err;
  EXPECT_EQ(LastLine(one.err).rfind("summary: 30 runs: ", 0), 0u) << one.err;
}

TEST(Experiment, AFileIsItsCommandLineAndTheCommandLineOverridesIt) {
  const Folder folder;
  const std::string& dir = folder.path;
  Write(dir + "e.toml",
        "seeds = \"144-148\"\nticks = 3000\ndeath_max = 0.002\n[vary]\nmating_exponent = [0, 8]\n"
        "mutation = \"0:0.002:0.001\"\n");
  const auto file = RunApp("quorblet-batch", "--no-draw --experiment " + dir + "e.toml");
  const auto line = RunApp("quorblet-batch", kGrid + " --set death_max=0.002");
  ASSERT_EQ(file.status, 0) << file.err;
  EXPECT_EQ(file.out, line.out);
  // --set fixes a varied parameter, --vary varies a set one, --ticks wins.
  const auto over = RunApp("quorblet-batch", "--no-draw --experiment " + dir + "e.toml --set mutation=0.001 " +
                                                 "--vary death_max=0.002,0.003 --ticks 200");
  const auto same = RunApp("quorblet-batch",
                           "--no-draw --seeds 144-148 --ticks 200 --vary mating_exponent=0,8 "
                           "--set mutation=0.001 --vary death_max=0.002,0.003");
  ASSERT_EQ(over.status, 0) << over.err;
  EXPECT_EQ(over.out, same.out);
  EXPECT_EQ(over.out.substr(0, over.out.find('\n')),
            "mating_exponent,death_max,seed,end,end_tick,population,mean_strength");
}

TEST(Experiment, BadGridsAreRefusedWithOneLineAndNothingRun) {
  const Folder folder;
  const std::string& dir = folder.path;
  Write(dir + "bad.toml", "seeds = \"1-3\"\n[vary]\nmutation = [0, 5]\n");
  Write(dir + "both.toml", "seeds = \"1-3\"\nmutation = 0.1\n[vary]\nmutation = [0, 0.5]\n");
  Write(dir + "noseeds.toml", "[vary]\nmutation = [0, 0.5]\n");
  Write(dir + "long.toml", "seeds = \"1-3\"\nticks = 99999999999\n");
  const struct {
    std::string args, says;
  } cases[] = {
      {"--seeds 1-3 --vary mutaton=0,1", "did you mean mutation?"},
      {"--seeds 1-3 --vary mutation=0,1.5", "mutation=1.5: mutation takes a number from 0 to 1"},
      {"--seeds 1-3 --vary mutation=0:1:0", "step cannot be 0"},
      {"--seeds 1-3 --vary capacity=700,150", "(at capacity=150)"},
      {"--seeds 1-3 --vary mutation=0,1 --set mutation=0.5", "both set (--set) and varied"},
      {"--vary mutation=0,1", "needs its seeds"},
      {"--experiment " + dir + "bad.toml", "line 3 column 12: mutation=5: mutation takes a number from 0 to 1"},
      {"--experiment " + dir + "both.toml", "mutation is both set and varied"},
      {"--experiment " + dir + "noseeds.toml", "needs its seeds"},
      // Ticks have one range, from a file or the command line.
      {"--experiment " + dir + "long.toml", "line 2 column 9: ticks takes a whole number from 0 to 2147483647"},
      {"--seeds 1-3 --ticks 99999999999", "--ticks must be a whole number from 0 to 2147483647, not '99999999999'"},
      {"--experiment " + dir + "missing.toml", "cannot read experiment file"},
      {"--seeds 1-3 --shard 3/2 --out " + dir, "--shard must be K/N"},
      {"--seeds 1-3 --shard 1/2", "--shard needs --out DIR"},
      {"--seeds 1-3 --merge " + dir + " --shard 1/2 --out " + dir, "one at a time"},
      {"--seeds 1-3 --resume " + dir + "r.csv --report " + dir + "r.png", "needs --samples"},
      {"--seeds 1-3 --summary-at 100 --summary " + dir + "s.csv", "--summary-at must be a sample tick"},
      {"--seeds 1-3 --ticks 3000 --summary-at 3075 --summary " + dir + "s.csv", "past the run's 3000 ticks"},
      {"--seeds 1-3 --summary-at end", "--summary-at is for --summary"},
      {"--seeds 1-3 --paired", "--paired is for --summary"},
      {"--seeds 1-3 --vary mutation=0,0.1 --points 1,3 --report " + dir + "r.png",
       "--points 3 is past the grid's 2 points"},
      {"--seeds 1-3 --vary mutation=0,0.1 --points 0 --report " + dir + "r.png", "--points must be a comma list"},
      {"--seeds 1-3 --vary mutation=0:0.012:0.001 --points 1-13 --report " + dir + "r.png", "at most 12"},
      {"--seeds 1-3 --points 1 --report " + dir + "r.png", "--points picks points of a grid"},
      {"--seeds 1-3 --vary mutation=0,0.1 --points 1", "--points is for --report"},
  };
  for (const auto& c : cases) {
    const auto r = RunApp("quorblet-batch", c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_EQ(r.out, "") << c.args;
    EXPECT_EQ(Lines(r.err), 1) << c.args << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
  }
}

// The summary at the last sample tick, at one asked for, at the rows' end
// state, and at the end of runs too short for a sample: with no deaths but
// old age every world fills its table near tick 1000, and none lives at 3000.
TEST(Experiment, TheSummaryIsTakenWhereAsked) {
  const Folder folder;
  const std::string& dir = folder.path;
  const struct {
    std::string args, row;  // the row's tick, runs, died_out, filled, n and mean strength
  } cases[] = {
      {"--ticks 3000", "3000,5,0,5,0,,"},
      {"--ticks 3000 --summary-at 750", "750,5,0,5,5,4.371270,"},
      {"--ticks 3000 --summary-at end", "end,5,0,5,5,4.357000,"},
      {"--ticks 50", "end,5,0,0,5,4.428500,"},
      {"--ticks 50 --summary-at end", "end,5,0,0,5,4.428500,"},
  };
  for (const auto& c : cases) {
    const auto r =
        RunInto("--seeds 144-148 --no-draw --set death_max=0 --summary " + dir + "s.csv " + c.args, dir + "rows.csv");
    ASSERT_EQ(r.status, 0) << c.args << ": " << r.err;
    const std::string summary = ReadFile(dir + "s.csv");
    EXPECT_EQ(summary.substr(summary.find('\n') + 1, c.row.size()), c.row) << c.args << ": " << summary;
  }
}

// Paired, each row of the summary begins as the unpaired one's and goes on
// with the shares' intervals and the differences from the first point; its
// record makes it again, and the report of the points it names too.
TEST(Experiment, APairedSummaryAddsColumnsAfterTodaysAndItsRecordMakesItAgain) {
  const Folder folder;
  const std::string& dir = folder.path;
  const std::string grid = "--seeds 1-6 --ticks 1500 --no-draw --vary mating_exponent=0,8 --summary ";
  ASSERT_EQ(RunInto(grid + dir + "plain.csv", dir + "rows.csv").status, 0);
  const auto r = RunInto(grid + dir + "paired.csv --paired --points 2 --report " + dir + "r.png", dir + "rows.csv");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string plain = ReadFile(dir + "plain.csv"), paired = ReadFile(dir + "paired.csv");
  ASSERT_EQ(Lines(plain), 3);
  ASSERT_EQ(Lines(paired), 3);
  std::size_t p = 0, q = 0;
  for (int line = 0; line < 3; ++line) {
    const std::size_t p_end = plain.find('\n', p), q_end = paired.find('\n', q);
    const std::string a = plain.substr(p, p_end - p), b = paired.substr(q, q_end - q);
    EXPECT_EQ(b.substr(0, a.size() + 1), a + ",") << line;
    p = p_end + 1;
    q = q_end + 1;
  }
  // The first point less itself: six pairs of differences of 0.
  EXPECT_NE(paired.find(",6,0.000000,0.000000,0.000000,0.000000,0.000000,"), std::string::npos) << paired;
  EXPECT_NE(ReadFile(dir + "paired.csv.experiment.toml").find("\npaired = true\n"), std::string::npos);
  EXPECT_NE(ReadFile(dir + "paired.csv.experiment.toml").find("\npoints = \"2\"\n"), std::string::npos);
  const auto again = RunInto("--no-draw --experiment " + dir + "paired.csv.experiment.toml --summary " + dir +
                                 "again.csv --report " + dir + "again.png",
                             dir + "rows2.csv");
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(ReadFile(dir + "again.csv"), paired);
  EXPECT_EQ(ReadFile(dir + "again.png"), ReadFile(dir + "r.png"));
}

TEST(Experiment, TheReportComparesThePoints) {
  const Folder folder;
  const std::string& dir = folder.path;
  for (const char* vary : {"--vary mating_exponent=0,8", "--vary mutation=0:0.013:0.001"}) {  // 2 and 14 points
    const auto r = RunApp("quorblet-batch",
                          std::string("--seeds 1-4 --ticks 2000 --no-draw ") + vary + " --report " + dir + "r.png");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string png = ReadFile(dir + "r.png");
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x02\x80\0\0\x02\xac", 8)) << "640 x 684: the survival row";
    EXPECT_NE(png.find("QUORBLET experiment of seeds 1-4, varying "), std::string::npos);
    // It says what makes it again, and which program made it.
    EXPECT_NE(png.find("; made again by: quorblet-batch --seeds 1-4 --ticks 2000 --vary "), std::string::npos);
    EXPECT_NE(png.find(" --report FILE; quorblet-batch 1."), std::string::npos);
    // The bands of the mean's interval are another picture, which says so.
    const auto ci = RunApp("quorblet-batch", std::string("--seeds 1-4 --ticks 2000 --no-draw ") + vary +
                                                 " --band ci --report " + dir + "ci.png");
    ASSERT_EQ(ci.status, 0) << ci.err;
    const std::string ci_png = ReadFile(dir + "ci.png");
    EXPECT_NE(ci_png, png);
    EXPECT_NE(ci_png.find(" --band ci --report FILE"), std::string::npos);
    // Points picked are another picture too, which its text makes again.
    const auto picked = RunApp("quorblet-batch", std::string("--seeds 1-4 --ticks 2000 --no-draw ") + vary +
                                                     " --points 2 --report " + dir + "picked.png");
    ASSERT_EQ(picked.status, 0) << picked.err;
    const std::string picked_png = ReadFile(dir + "picked.png");
    EXPECT_NE(picked_png.substr(picked_png.find("IDAT")), png.substr(png.find("IDAT")));
    EXPECT_NE(picked_png.find(" --points 2 --report FILE"), std::string::npos);
  }
  const auto bad = RunApp("quorblet-batch", "--seeds 1-4 --band median --report " + dir + "r.png");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("--band takes ci or percentiles, not 'median'"), std::string::npos) << bad.err;
}

// The report as SVG: a well-formed document whose texts hold the legend's
// names whole and whose metadata says what makes it again; a name ending in
// neither .png nor .svg is refused.
TEST(Experiment, TheReportAsSvg) {
  const Folder folder;
  const std::string& dir = folder.path;
  for (const std::string vary : {" --vary mating_exponent=0,8 --vary death_max=0,0.01", ""}) {
    const auto r = RunApp("quorblet-batch", "--seeds 1-3 --ticks 1500 --no-draw" + vary + " --report " + dir + "r.SVG");
    ASSERT_EQ(r.status, 0) << r.err;
    // Every text and the metadata's description, as the XML parser reads them.
    const auto parsed = RunShell(
        R"(python3 -c 'import sys, xml.etree.ElementTree as E; t = E.parse(sys.argv[1]).getroot(); )"
        R"(s = "{http://www.w3.org/2000/svg}"; print(t.tag); [print("text:" + e.text) for e in t.iter(s + "text")]; )"
        R"(print("about:" + t.find(s + "metadata").find(".//{http://purl.org/dc/elements/1.1/}description").text)' )" +
        dir + "r.SVG");
    ASSERT_EQ(parsed.status, 0) << parsed.err;
    EXPECT_EQ(parsed.out.substr(0, parsed.out.find('\n')), "{http://www.w3.org/2000/svg}svg");
    EXPECT_NE(
        parsed.out.find("\nabout:QUORBLET " + std::string(vary.empty() ? "ensemble" : "experiment") + " of seeds 1-3"),
        std::string::npos);
    EXPECT_NE(parsed.out.find("; made again by: quorblet-batch --seeds 1-3 --ticks 1500" + vary +
                              " --report FILE.svg; quorblet-batch 1."),
              std::string::npos)
        << parsed.out;
    if (!vary.empty()) {
      EXPECT_NE(parsed.out.find("\ntext:Points: mating_exponent,\ntext:death_max\n"), std::string::npos) << parsed.out;
      EXPECT_NE(parsed.out.find("\ntext:8, 0.01  n=3\n"), std::string::npos) << parsed.out;
    }
  }
  for (const char* name : {"r.txt", "svg", "r.png.csv"}) {
    const auto bad = RunApp("quorblet-batch", std::string("--seeds 1-2 --report ") + dir + name);
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(LastLine(bad.err), "quorblet-batch: --report writes FILE.png or FILE.svg, not '" + dir + name + "'");
    EXPECT_FALSE(fs::exists(dir + name));
  }
}

// Measures asked for add a panel each to a sweep's or an experiment's
// report, variance first, below the others in a taller picture, each with
// its band; measures of the rows alone add none.
TEST(Experiment, TheReportAddsAPanelPerMeasure) {
  const Folder folder;
  const std::string& dir = folder.path;
  const struct {
    std::string vary;
    std::string variance, males;   // the panels' captions
    std::string band;              // an element of a band in the measures' panels
    std::string plain_size, size;  // the PNG's width and height without and with the measures' row
  } cases[] = {
      {"", ">variance</text>", ">males</text>", "<rect x=\"(\\d+)\" y=\"(\\d+)\" [^>]*fill=\"#5555ff\"",
       std::string("\0\0\x02\x80\0\0\x01\xe0", 8), std::string("\0\0\x02\x80\0\0\x02\xac", 8)},
      // The experiment's report has its survival row as well.
      {" --vary mating_exponent=0,8", ">variance: median, 10-90%</text>", ">males: median, 10-90%</text>",
       "<polyline points=\"(\\d+)\\.5,(\\d+)\\.5[^\"]*\" stroke=\"#(0000aa|aa0000)\" class=\"dotted\"",
       std::string("\0\0\x02\x80\0\0\x02\xac", 8), std::string("\0\0\x02\x80\0\0\x03\x78", 8)},
  };
  for (const auto& c : cases) {
    const std::string args = "--seeds 1-6 --ticks 1500 --no-draw" + c.vary;
    ASSERT_EQ(RunApp("quorblet-batch", args + " --measure males,variance --report " + dir + "m.svg").status, 0);
    const std::string svg = ReadFile(dir + "m.svg");
    const int height = (static_cast<unsigned char>(c.size[6]) << 8) | static_cast<unsigned char>(c.size[7]);
    EXPECT_NE(svg.find(" width=\"640\" height=\"" + std::to_string(height) + "\""), std::string::npos)
        << "a row of two panels more";
    const std::size_t variance = svg.find(c.variance), males = svg.find(c.males);
    ASSERT_NE(variance, std::string::npos) << c.vary;
    ASSERT_NE(males, std::string::npos) << c.vary;
    EXPECT_LT(variance, males) << "variance first";
    int below = 0;  // band elements in the measures' plots
    const std::regex band(c.band);
    for (auto m = std::sregex_iterator(svg.begin(), svg.end(), band); m != std::sregex_iterator(); ++m)
      below += std::stoi((*m)[2]) > 446;
    EXPECT_GT(below, 3) << c.vary;
    // The PNG as tall; a measure of the rows alone draws today's picture.
    ASSERT_EQ(RunApp("quorblet-batch", args + " --measure variance,males --report " + dir + "m.png").status, 0);
    EXPECT_EQ(ReadFile(dir + "m.png").substr(16, 8), c.size) << c.vary;
    ASSERT_EQ(RunApp("quorblet-batch", args + " --report " + dir + "plain.png").status, 0);
    ASSERT_EQ(
        RunApp("quorblet-batch", args + " --measure died_out,peak_population --report " + dir + "rows.png").status, 0);
    const std::string plain = ReadFile(dir + "plain.png"), rows = ReadFile(dir + "rows.png");
    EXPECT_EQ(plain.substr(16, 8), c.plain_size) << c.vary;
    // Alike but for the command in its text.
    EXPECT_EQ(rows.size() - plain.size(), std::string(" --measure died_out,peak_population").size());
    EXPECT_EQ(rows.substr(rows.find("IDAT")), plain.substr(plain.find("IDAT")));
  }
}

// An experiment stopped, then carried on from its files, as many ways as a
// file can have been cut: the files end as the uninterrupted run's.
TEST(Experiment, AResumedRunEndsAsAnUninterruptedOne) {
  const Folder folder;
  const std::string& dir = folder.path;
  const auto whole =
      RunInto(kGrid + " --samples " + dir + "whole.csv --report " + dir + "report.png --summary " + dir + "summary.csv",
              dir + "whole_rows.csv");
  ASSERT_EQ(whole.status, 0);
  CopyRecord(dir + "whole_rows.csv", dir + "rows.csv");
  CopyRecord(dir + "whole.csv", dir + "samples.csv");
  const std::string samples = ReadFile(dir + "whole.csv");
  const std::string report = ReadFile(dir + "report.png"), summary = ReadFile(dir + "summary.csv");
  fs::remove(dir + "report.png");
  fs::remove(dir + "summary.csv");
  EXPECT_EQ(Lines(summary), 7) << "a header and a row a point";
  const std::size_t row10 = [&] {
    std::size_t at = 0;
    for (int i = 0; i < 11; ++i) at = whole.out.find('\n', at) + 1;
    return at;
  }();
  // (rows kept, samples kept), in bytes.
  const std::pair<std::size_t, std::size_t> cuts[] = {
      {0, 0},                                  // nothing at all
      {20, 0},                                 // a torn header
      {row10, samples.size() / 2 + 7},         // rows ahead of their samples, a torn sample line
      {row10 - 9, samples.size() / 3},         // a torn row
      {whole.out.size(), samples.size()},      // done already
      {whole.out.size() - 1, samples.size()},  // the last row's newline lost
  };
  for (const auto& [rows_kept, samples_kept] : cuts) {
    Write(dir + "rows.csv", whole.out.substr(0, rows_kept));
    Write(dir + "samples.csv", samples.substr(0, samples_kept));
    const auto r =
        RunApp("quorblet-batch", kGrid + " --jobs 3 --resume " + dir + "rows.csv --samples " + dir +
                                     "samples.csv --report " + dir + "report.png --summary " + dir + "summary.csv");
    ASSERT_EQ(r.status, 0) << rows_kept << ": " << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(ReadFile(dir + "rows.csv"), whole.out) << rows_kept;
    EXPECT_EQ(ReadFile(dir + "samples.csv"), samples) << rows_kept;
    EXPECT_TRUE(ReadFile(dir + "report.png") == report) << rows_kept << ": the report differs";
    EXPECT_EQ(ReadFile(dir + "summary.csv"), summary) << rows_kept;
    EXPECT_EQ(LastLine(r.err), LastLine(whole.err)) << rows_kept;
  }
  // Without samples.
  Write(dir + "rows.csv", whole.out.substr(0, row10 + 3));
  EXPECT_EQ(RunApp("quorblet-batch", kGrid + " --resume " + dir + "rows.csv").status, 0);
  EXPECT_EQ(ReadFile(dir + "rows.csv"), whole.out);
  // Another experiment's rows: refused, saying what differs, the file
  // untouched; also where the rows alone would pass for this one's.
  const struct {
    std::string args, differs;
  } others[] = {
      {"--seeds 144-148 --ticks 3000 --no-draw --vary mating_exponent=0,8", "vary mutation"},
      {"--seeds 144-149 --ticks 3000 --no-draw --vary mating_exponent=0,8 --vary mutation=0:0.002:0.001",
       "seeds \"144-148\" there, \"144-149\" here"},
      {"--seeds 144-148 --ticks 2000 --no-draw --vary mating_exponent=0,8 --vary mutation=0:0.002:0.001",
       "ticks 3000 there, 2000 here"},
      {kGrid + " --set velocity=2", "velocity 1 there, 2 here"},
      {"--seeds 144-148 --ticks 3000 --no-draw --vary mating_exponent=0,2 --vary mutation=0:0.002:0.001",
       "vary mating_exponent [0, 8] there, [0, 2] here"},
      {kGrid + " --measure variance", "measure \"variance\" here, none there"},
  };
  for (const auto& other : others) {
    Write(dir + "rows.csv", whole.out.substr(0, row10));
    const auto r = RunApp("quorblet-batch", other.args + " --resume " + dir + "rows.csv");
    EXPECT_EQ(r.status, 2) << other.args;
    // One line (after the world's, for a custom world).
    EXPECT_EQ(Lines(r.err), r.err.rfind("world: ", 0) == 0 ? 2 : 1) << r.err;
    EXPECT_EQ(LastLine(r.err).rfind("quorblet-batch: cannot resume the rows '", 0), 0u) << r.err;
    EXPECT_NE(LastLine(r.err).find(other.differs), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(dir + "rows.csv"), whole.out.substr(0, row10));
  }
  // Rows with nothing to show what made them, and samples of another experiment.
  fs::remove(dir + "rows.csv.experiment.toml");
  auto r = RunApp("quorblet-batch", kGrid + " --resume " + dir + "rows.csv");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("rows.csv.experiment.toml' is missing"), std::string::npos) << r.err;
  CopyRecord(dir + "whole_rows.csv", dir + "rows.csv");
  ASSERT_EQ(RunApp("quorblet-batch", "--seeds 1-2 --ticks 100 --no-draw --samples " + dir + "samples.csv").status, 0);
  r = RunApp("quorblet-batch", kGrid + " --resume " + dir + "rows.csv --samples " + dir + "samples.csv");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.rfind("quorblet-batch: cannot resume the samples '", 0), 0u) << r.err;
  EXPECT_EQ(ReadFile(dir + "rows.csv"), whole.out.substr(0, row10));
}

TEST(Experiment, ASignalledRunCarriedOnEndsAsAnUninterruptedOne) {
  const Folder folder;
  const std::string& dir = folder.path;
  const std::string args = "--seeds 0-40 --ticks 20000 --no-draw --vary mating_exponent=0,8";
  const auto whole = RunApp("quorblet-batch", args);
  const auto words = [&](std::string extra) {
    std::vector<std::string> w;
    std::istringstream in(args + " " + extra);
    for (std::string s; in >> s;) w.push_back(s);
    return w;
  };
  testing::ChildProcess run("quorblet-batch", words("--jobs 2 --samples " + dir + "s.csv"));
  ASSERT_TRUE(run.WaitForLines(5));
  run.Signal(SIGINT);
  EXPECT_EQ(run.Wait(), 130);
  Write(dir + "rows.csv", run.Out());
  CopyRecord(dir + "s.csv", dir + "rows.csv");  // the rows went to a pipe
  ASSERT_LT(Lines(run.Out()), Lines(whole.out));
  const auto resumed = RunApp("quorblet-batch", args + " --resume " + dir + "rows.csv --samples " + dir + "s.csv");
  EXPECT_EQ(resumed.status, 0) << resumed.err;
  EXPECT_EQ(ReadFile(dir + "rows.csv"), whole.out);
  EXPECT_EQ(LastLine(resumed.err), LastLine(whole.err));
}

// A plain sweep carried on: its rows, samples and report as the whole run's.
TEST(Experiment, AResumedSweepEndsAsAnUninterruptedOne) {
  const Folder folder;
  const std::string& dir = folder.path;
  // As it is, and with every measure and the summary (read back from the files kept).
  for (const std::string& extra : {std::string(), " --measure all --summary " + dir + "sum.csv"}) {
    const std::string args =
        "--seeds 0-11 --ticks 4000 --no-draw --samples " + dir + "s.csv --report " + dir + "r.png" + extra;
    const auto whole = RunInto(args, dir + "rows.csv");
    ASSERT_EQ(whole.status, 0) << whole.err;
    const std::string samples = ReadFile(dir + "s.csv"), report = ReadFile(dir + "r.png"),
                      summary = ReadFile(dir + "sum.csv");
    fs::remove(dir + "r.png");
    fs::remove(dir + "sum.csv");
    // Seven of twelve rows kept, with their samples.
    std::size_t rows_kept = 0;
    for (int i = 0; i < 8; ++i) rows_kept = whole.out.find('\n', rows_kept) + 1;
    std::size_t samples_kept = 0;
    for (int i = 0; i <= 7 * 4000 / 75; ++i) samples_kept = samples.find('\n', samples_kept) + 1;
    Write(dir + "rows.csv", whole.out.substr(0, rows_kept));
    Write(dir + "s.csv", samples.substr(0, samples_kept));
    const auto r = RunApp("quorblet-batch", args + " --resume " + dir + "rows.csv");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(dir + "rows.csv"), whole.out) << extra;
    EXPECT_EQ(ReadFile(dir + "s.csv"), samples) << extra;
    EXPECT_TRUE(ReadFile(dir + "r.png") == report) << extra << ": the report differs";
    EXPECT_EQ(ReadFile(dir + "sum.csv"), summary) << extra;
    EXPECT_EQ(LastLine(r.err), LastLine(whole.err));
    // The record beside the rows is an experiment file that makes them again.
    EXPECT_EQ(RunInto("--no-draw --experiment " + dir + "rows.csv.experiment.toml", dir + "again.csv").out, whole.out);
  }
}

// The files an experiment with every output writes, records included.
const char* const kEveryFile[] = {"rows.csv",
                                  "s.csv",
                                  "sum.csv",
                                  "r.png",
                                  "rows.csv.experiment.toml",
                                  "s.csv.experiment.toml",
                                  "sum.csv.experiment.toml"};
const std::string kOutputs = " --samples s.csv --summary sum.csv --report r.png";

// A file's [vary] keeps its own order; the record beside each file names the
// outputs and the build, and is an experiment file that makes every file
// again, byte for byte, with the files named again (the band it takes).
TEST(Experiment, ARecordMakesEveryFileAgain) {
  const Folder folder;
  const std::string& dir = folder.path;
  Write(dir + "e.toml",
        "seeds = \"144-148\"\nticks = 3000\n[vary]\nmutation = \"0:0.002:0.001\"\n"
        "mating_exponent = [0, 8]\n");
  const std::string batch = testing::Command("quorblet-batch");
  fs::create_directories(dir + "first");
  const auto first = RunShell("cd " + dir + "first && { " + batch + " --no-draw --experiment ../e.toml" + kOutputs +
                              " --summary-at 1500 --band ci > rows.csv; }");
  ASSERT_EQ(first.status, 0) << first.err;
  const auto line = RunApp("quorblet-batch",
                           "--seeds 144-148 --ticks 3000 --no-draw --vary mutation=0:0.002:0.001 "
                           "--vary mating_exponent=0,8");
  EXPECT_EQ(ReadFile(dir + "first/rows.csv"), line.out) << "the file's order, as the command line's";
  const std::string record = ReadFile(dir + "first/s.csv.experiment.toml");
  EXPECT_NE(
      record.find(
          "\n# Made again by: quorblet-batch --seeds 144-148 --ticks 3000 --vary mutation=0,0.001,0.002 "
          "--vary mating_exponent=0,8 --samples s.csv --summary sum.csv --summary-at 1500 --report r.png --band ci > "
          "rows.csv\n"),
      std::string::npos)
      << record;
  const std::string version = LastLine(RunApp("quorblet-batch", "--version").out).substr(15);
  EXPECT_TRUE(std::regex_search(record, std::regex("\n# Built: quorblet-batch " + version +
                                                   ", commit [0-9a-z.+-]+, (g\\+\\+|clang) [^,\n]+, [A-Za-z]+ \\w+\n")))
      << record;
  EXPECT_NE(record.find("\n[output]\nrecord_of = \"samples\"\nrows = \"rows.csv\"\nsamples = \"s.csv\"\nsummary = "
                        "\"sum.csv\"\nsummary_at = \"1500\"\nreport = \"r.png\"\nband = \"ci\"\n"),
            std::string::npos)
      << record;
  for (const std::string of : {"rows.csv", "s.csv", "sum.csv"}) {
    fs::remove_all(dir + "again");
    fs::create_directories(dir + "again");
    const auto again = RunShell("cd " + dir + "again && { " + batch + " --no-draw --experiment ../first/" + of +
                                ".experiment.toml" + kOutputs + " > rows.csv; }");
    ASSERT_EQ(again.status, 0) << again.err;
    for (const std::string file : kEveryFile) {
      EXPECT_TRUE(ReadFile(dir + "again/" + file) == ReadFile(dir + "first/" + file)) << of << "'s record: " << file;
    }
  }
}

// Whatever the files are named, their records stay experiment files that
// the program reads back (the names escaped for TOML, U+FFFD for a byte
// that is no UTF-8, a comment kept to one line).
TEST(Experiment, ARecordOfOddNamesIsReadBack) {
  const Folder folder;
  const std::string& dir = folder.path;
  for (const std::string name :
       {"quote\"d.csv", "back\\slash.csv", "new\nline.csv", "not-utf8-\xff.csv", "\xc3(.csv"}) {
    const auto made = RunApp("quorblet-batch", "--seeds 1-2 --ticks 75 --samples '" + dir + name + "'");
    ASSERT_EQ(made.status, 0) << made.err;
    const auto again = RunApp("quorblet-batch", "--experiment '" + dir + name + ".experiment.toml'");
    EXPECT_EQ(again.status, 0) << Printable(name) << ": " << again.err;
    EXPECT_EQ(again.out, made.out) << Printable(name);
  }
}

// Killed at any point (SIGKILL: nothing of the program runs after it), a
// run keeps its rows and samples as streamed, and carried on, every file
// ends as the uninterrupted run's, byte for byte, the records with them. A
// program built again (another commit in the record's comments) carries
// them on alike.
TEST(Experiment, AKilledRunCarriedOnEndsAsAnUninterruptedOne) {
  const Folder folder;
  const std::string& dir = folder.path;
  const std::string args = "--seeds 0-40 --ticks 20000 --no-draw --vary mating_exponent=0,8 --jobs 2 --samples " + dir +
                           "s.csv --summary " + dir + "sum.csv --report " + dir + "r.png";
  const auto whole = RunInto(args, dir + "rows.csv");
  ASSERT_EQ(whole.status, 0) << whole.err;
  std::map<std::string, std::string> expected;
  for (const std::string file : kEveryFile) expected[file] = ReadFile(dir + file);
  std::vector<std::string> words;
  std::istringstream in(args);
  for (std::string w; in >> w;) words.push_back(w);
  const int rows = Lines(whole.out);
  for (const int seen : {1, 2, 10, 30, 55}) {
    for (const std::string file : kEveryFile) fs::remove(dir + file);
    {
      testing::ChildProcess run("quorblet-batch", words, dir + "rows.csv");
      ASSERT_TRUE(run.WaitForLines(seen));
      run.Signal(SIGKILL);
      EXPECT_EQ(run.Wait(), 128 + SIGKILL) << seen;
    }
    ASSERT_LT(Lines(ReadFile(dir + "rows.csv")), rows) << seen;
    EXPECT_FALSE(fs::exists(dir + "sum.csv")) << "made at the end";
    const std::string record = ReadFile(dir + "rows.csv.experiment.toml");
    Write(dir + "rows.csv.experiment.toml", std::regex_replace(record, std::regex(", commit [^,]+,"), ", commit 0,"));
    const auto resumed = RunApp("quorblet-batch", args + " --resume " + dir + "rows.csv");
    ASSERT_EQ(resumed.status, 0) << seen << ": " << resumed.err;
    Write(dir + "rows.csv.experiment.toml", record);
    for (const std::string file : kEveryFile) {
      EXPECT_TRUE(ReadFile(dir + file) == expected[file]) << "killed after " << seen << " lines: " << file;
    }
    EXPECT_EQ(LastLine(resumed.err), LastLine(whole.err));
  }
  // Killed before its first line: empty rows, no samples, no records yet.
  for (const std::string file : kEveryFile) fs::remove(dir + file);
  Write(dir + "rows.csv", "");
  ASSERT_EQ(RunApp("quorblet-batch", args + " --resume " + dir + "rows.csv").status, 0);
  for (const std::string file : kEveryFile) {
    EXPECT_TRUE(ReadFile(dir + file) == expected[file]) << "killed before its first line: " << file;
  }
}

// A record is always the record of the lines beside it: another experiment
// started on a finished one's files and killed leaves its own lines under
// its own record, so carrying on either is what it should be; a second run
// on samples being written is refused, leaving them to the first; rows
// added to other lines get no record.
TEST(Experiment, ARecordIsAlwaysThatOfTheLinesBesideIt) {
  const Folder folder;
  const std::string& dir = folder.path;
  // Every world runs all its ticks: the samples of one pass for the other's.
  const std::string x = "--seeds 1-60 --ticks 3000 --no-draw --set capacity=5000 --jobs 1 --samples " + dir + "s.csv";
  const std::string y = x + " --set death_max=0.0015";
  const auto y_whole = RunInto(y, dir + "rows.csv");
  const std::string y_samples = ReadFile(dir + "s.csv");
  ASSERT_EQ(RunInto(x, dir + "rows.csv").status, 0);
  ASSERT_NE(ReadFile(dir + "s.csv"), y_samples);
  std::vector<std::string> words;
  std::istringstream in(y);
  for (std::string w; in >> w;) words.push_back(w);
  {
    testing::ChildProcess run("quorblet-batch", words, dir + "rows.csv");
    ASSERT_TRUE(run.WaitForLines(3));
    run.Signal(SIGKILL);
    EXPECT_EQ(run.Wait(), 128 + SIGKILL);
  }
  const auto of_x = RunApp("quorblet-batch", x + " --resume " + dir + "rows.csv");
  EXPECT_EQ(of_x.status, 2);
  EXPECT_NE(of_x.err.find("death_max 0.0015 there, 0.001 here"), std::string::npos) << of_x.err;
  const auto of_y = RunApp("quorblet-batch", y + " --resume " + dir + "rows.csv");
  ASSERT_EQ(of_y.status, 0) << of_y.err;
  EXPECT_EQ(ReadFile(dir + "rows.csv"), y_whole.out);
  EXPECT_EQ(ReadFile(dir + "s.csv"), y_samples);

  // Two at once on one samples file, or rows file (the first held still
  // meanwhile).
  {
    testing::ChildProcess first("quorblet-batch", words, dir + "rows.csv");
    ASSERT_TRUE(first.WaitForLines(2));
    first.Signal(SIGSTOP);
    const auto second = RunInto(x, dir + "other.csv");
    // And on its rows (added to, so as not to empty them as a shell's > would).
    const auto third =
        RunShell("{ " + testing::Command("quorblet-batch") + " --seeds 1-2 --ticks 75 >> " + dir + "rows.csv; }");
    first.Signal(SIGCONT);
    EXPECT_EQ(second.status, 2);
    EXPECT_EQ(LastLine(second.err),
              "quorblet-batch: cannot write the samples '" + dir + "s.csv': another run is writing it");
    EXPECT_FALSE(fs::exists(dir + "other.csv.experiment.toml"));
    EXPECT_EQ(third.status, 2);
    EXPECT_EQ(third.err, "quorblet-batch: cannot write the rows '" + dir + "rows.csv': another run is writing it\n");
    EXPECT_EQ(first.Wait(), 0);
  }
  EXPECT_EQ(ReadFile(dir + "rows.csv"), y_whole.out);
  EXPECT_EQ(ReadFile(dir + "s.csv"), y_samples);
  EXPECT_NE(ReadFile(dir + "s.csv.experiment.toml").find("death_max = 0.0015\n"), std::string::npos);

  // Rows added to the end of others'.
  const auto added =
      RunShell("{ " + testing::Command("quorblet-batch") + " --seeds 1-2 --ticks 75 >> " + dir + "rows.csv; }");
  EXPECT_EQ(added.status, 0);
  EXPECT_FALSE(fs::exists(dir + "rows.csv.experiment.toml"));
}

TEST(Experiment, MergedShardsAreTheUnshardedRun) {
  const Folder folder;
  const std::string& dir = folder.path;
  // With every measure, read back from the parts.
  const std::string files =
      " --measure all --samples " + dir + "samples.csv --report " + dir + "report.png --summary " + dir + "summary.csv";
  const auto whole = RunApp("quorblet-batch", kGrid + files);
  const std::string samples = ReadFile(dir + "samples.csv"), report = ReadFile(dir + "report.png"),
                    summary = ReadFile(dir + "summary.csv");
  for (int k = 1; k <= 4; ++k) {
    const auto shard = RunApp("quorblet-batch",
                              kGrid + " --jobs 2 --shard " + std::to_string(k) + "/4 --out " + dir + "parts" + files);
    ASSERT_EQ(shard.status, 0) << shard.err;
    EXPECT_EQ(shard.out, "");
    EXPECT_NE(shard.err.find("summary part " + std::to_string(k) + " of 4: "), std::string::npos) << shard.err;
  }
  fs::remove(dir + "samples.csv");
  fs::remove(dir + "report.png");
  fs::remove(dir + "summary.csv");
  const auto merged = RunApp("quorblet-batch", kGrid + " --merge " + dir + "parts" + files);
  ASSERT_EQ(merged.status, 0) << merged.err;
  EXPECT_EQ(merged.out, whole.out);
  EXPECT_EQ(merged.err, whole.err);
  EXPECT_EQ(ReadFile(dir + "samples.csv"), samples);
  EXPECT_EQ(ReadFile(dir + "report.png"), report);
  EXPECT_EQ(ReadFile(dir + "summary.csv"), summary);
  // Without --samples and --report the rows alone.
  EXPECT_EQ(RunApp("quorblet-batch", kGrid + " --measure all --merge " + dir + "parts").out, whole.out);
  // The parts are of the experiment with its measures.
  EXPECT_EQ(RunApp("quorblet-batch", kGrid + " --merge " + dir + "parts").status, 2);
}

TEST(Experiment, AMergeNamesThePartMissingDoubledTornOrForeign) {
  const Folder folder;
  const std::string& dir = folder.path;
  const std::string parts = dir + "parts/";
  for (int k = 1; k <= 3; ++k) {
    ASSERT_EQ(RunApp("quorblet-batch", kGrid + " --shard " + std::to_string(k) + "/3 --out " + parts).status, 0);
  }
  ASSERT_EQ(RunApp("quorblet-batch", kGrid + " --shard 1/2 --out " + dir + "halves").status, 0);
  ASSERT_EQ(RunApp("quorblet-batch", "--seeds 1-2 --ticks 50 --no-draw --shard 2/3 --out " + dir + "other").status, 0);
  ASSERT_EQ(RunApp("quorblet-batch", kGrid + " --set velocity=2 --shard 2/3 --out " + dir + "faster").status, 0);
  const std::string part2 = ReadFile(parts + "part-2-of-3.csv");
  const struct {
    const char* what;
    std::function<void()> spoil;
    std::string says;
    int status = 1;  // 2: a part of another experiment
  } cases[] = {
      {"missing", [&] { fs::remove(parts + "part-2-of-3.csv"); }, "'" + parts + "part-2-of-3.csv' is missing"},
      {"doubled", [&] { Write(parts + "part-2-of-3.csv.csv", part2); }, "part 2 of 3 is doubled"},
      {"renamed", [&] { fs::rename(parts + "part-2-of-3.csv", parts + "part-3-of-3.csv"); },
       "'" + parts + "part-3-of-3.csv' holds part 2 of 3: part 3 is missing"},
      {"torn", [&] { Write(parts + "part-2-of-3.csv", part2.substr(0, part2.size() - 30)); },
       "'" + parts + "part-2-of-3.csv' is torn"},
      {"cut at a line",
       [&] { Write(parts + "part-2-of-3.csv", part2.substr(0, part2.rfind('\n', part2.size() - 2) + 1)); },
       "'" + parts + "part-2-of-3.csv' is torn: it holds 9 of its 10 runs"},
      {"longer",
       [&] { Write(parts + "part-2-of-3.csv", part2 + part2.substr(part2.rfind('\n', part2.size() - 2) + 1)); },
       "holds more rows than its part's 10 runs"},
      {"foreign",
       [&] {
         fs::copy_file(dir + "other/part-2-of-3.csv", parts + "part-2-of-3.csv", fs::copy_options::overwrite_existing);
       },
       "'" + parts + "part-2-of-3.csv' is a part of another experiment", 2},
      // With the record it was made with, it says how the experiments differ.
      {"foreign with its record",
       [&] {
         for (const std::string name : {"part-2-of-3.csv", "part-2-of-3.csv.experiment.toml"})
           fs::copy_file(dir + "faster/" + name, parts + name, fs::copy_options::overwrite_existing);
       },
       "'" + parts + "part-2-of-3.csv' is a part of another experiment: velocity 2 there, 1 here", 2},
      // A record beside a foreign part that is not its own says nothing of it.
      {"foreign beside another record",
       [&] {
         fs::copy_file(dir + "faster/part-2-of-3.csv", parts + "part-2-of-3.csv", fs::copy_options::overwrite_existing);
       },
       "'" + parts + "part-2-of-3.csv' is a part of another experiment\n", 2},
      {"another split", [&] { fs::copy_file(dir + "halves/part-1-of-2.csv", parts + "part-1-of-2.csv"); },
       "parts of one split only"},
      {"no samples", [] {},
       "part-1-of-3.samples.csv' is missing (run the shards with --samples, --report or --summary)"},
      {"a directory", [&] { fs::remove(parts + "part-2-of-3.csv"), fs::create_directory(parts + "part-2-of-3.csv"); },
       "'" + parts + "part-2-of-3.csv' is a directory, not a part of an experiment"},
  };
  for (const auto& c : cases) {
    const std::string copy = dir + "copy/";
    fs::remove_all(copy);
    fs::copy(parts, copy);
    std::string merge_dir = parts;
    fs::rename(parts, dir + "kept");
    fs::copy(dir + "kept", parts);
    c.spoil();
    const std::string extra = std::string(c.what) == "no samples" ? " --samples " + dir + "s.csv" : "";
    const auto r = RunApp("quorblet-batch", kGrid + " --merge " + parts + extra);
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.out, "") << c.what;
    EXPECT_EQ(Lines(r.err), 1) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.what << ": " << r.err;
    fs::remove_all(parts);
    fs::rename(dir + "kept", parts);
    fs::remove_all(copy);
  }
  EXPECT_FALSE(fs::exists(dir + "s.csv"));
}

// A stand-in for sbatch on PATH: records its arguments, answers with a job id.
std::string FakeSbatch(const std::string& dir, const std::string& body) {
  fs::create_directories(dir + "bin");
  Write(dir + "bin/sbatch", "#!/bin/sh\n" + body);
  chmod((dir + "bin/sbatch").c_str(), 0755);
  return "PATH=" + dir + "bin:/usr/bin:/bin ";
}

TEST(Experiment, SlurmIsAskedForAnArrayAndAMergeAfterIt) {
  const Folder folder;
  const std::string& dir = folder.path;
  const std::string path =
      FakeSbatch(dir, "echo \"$@\" >> " + dir + "calls\nn=$(wc -l < " + dir + "calls)\necho $((41 + n))\n");
  // An argument no shell may read as anything but its text.
  const std::string odd = "odd 'name' $(touch pwned) `touch pwned` \"$HOME\";.png";
  const auto r = RunShell(
      "cd " + dir + " && " + path + testing::Command("quorblet-batch") + " " + kGrid + " --report '" +
      std::string("odd '\\''name'\\'' $(touch pwned) `touch pwned` \"$HOME\";.png") + "' --slurm 3 --out parts%a");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("job array 42 (3 shards), merge job 43"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("squeue --jobs 42,43"), std::string::npos) << r.out;
  const std::string calls = ReadFile(dir + "calls");
  EXPECT_NE(calls.find("--array=1-3 "), std::string::npos) << calls;
  EXPECT_NE(calls.find("--dependency=afterok:42 "), std::string::npos) << calls;
  // sbatch expands % in --output: the folder's own is doubled.
  const std::string parts = fs::canonical(dir).string() + "/parts%%a/";
  EXPECT_NE(calls.find("--output=" + parts + "shard-%a.out "), std::string::npos) << calls;
  EXPECT_NE(calls.find("--output=" + parts + "merge.out "), std::string::npos) << calls;
  const std::string script = ReadFile(dir + "parts%a/experiment.sh");
  EXPECT_NE(script.find("cd '" + fs::canonical(dir).string() + "'"), std::string::npos) << script;
  // The script's work, as Slurm would run it: three tasks, then the merge.
  // It starts the program itself, which an emulated build cannot.
  if (!testing::Emulator().empty()) GTEST_SKIP() << "the job script starts the program without the emulator";
  for (int k = 1; k <= 3; ++k) {
    const auto task =
        RunShell("SLURM_ARRAY_TASK_ID=" + std::to_string(k) + " sh " + dir + "parts%a/experiment.sh shard");
    ASSERT_EQ(task.status, 0) << task.err;
  }
  const auto merge = RunShell("sh " + dir + "parts%a/experiment.sh merge");
  ASSERT_EQ(merge.status, 0) << merge.err;
  EXPECT_EQ(ReadFile(dir + "parts%a/rows.csv"), RunApp("quorblet-batch", kGrid).out);
  // Its record beside it, under its name: the rows can be carried on.
  EXPECT_FALSE(fs::exists(dir + "parts%a/rows.csv.part.experiment.toml"));
  const auto resumed = RunApp("quorblet-batch", kGrid + " --resume '" + dir + "parts%a/rows.csv'");
  EXPECT_EQ(resumed.status, 0) << resumed.err;
  EXPECT_TRUE(fs::exists(dir + odd));
  EXPECT_FALSE(fs::exists(dir + "pwned"));
}

TEST(Experiment, NoSbatchOrARefusalIsOneLineAndStatusOne) {
  const Folder folder;
  const std::string& dir = folder.path;
  // With no PATH to find sbatch on; an emulator the program runs under is
  // found first, on the test's own PATH.
  std::string command = testing::Command("quorblet-batch");
  if (!testing::Emulator().empty()) {
    const std::size_t space = command.find(' ');
    command = "$(command -v " + command.substr(0, space) + ")" + command.substr(space);
  }
  const auto missing = RunShell("PATH=/nonexistent " + command + " " + kGrid + " --slurm 2 --out " + dir + "parts");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "quorblet-batch: cannot submit to Slurm: sbatch is not installed (not found on PATH)\n");
  const std::string path =
      FakeSbatch(dir, "echo 'sbatch: error: Batch job submission failed: Invalid partition' >&2\nexit 1\n");
  const auto refused =
      RunShell(path + testing::Command("quorblet-batch") + " " + kGrid + " --slurm 2 --out " + dir + "parts");
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "quorblet-batch: cannot submit to Slurm: sbatch refused the job: sbatch: error: Batch job submission "
            "failed: Invalid partition\n");
}

}  // namespace
}  // namespace quorblet
