// The measures against the table itself, counted plainly tick by tick, in
// worlds that grow, fill, mate at random and die out; and a world that
// measures runs exactly as one that does not.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "common/said.h"
#include "common/world_cases.h"
#include "run/experiment.h"
#include "run/measure_columns.h"
#include "run/sweep.h"
#include "sim/seam.h"
#include "sim/world.h"

namespace quorblet {
namespace {

// These worlds serve both the tick-by-tick test and the sweep test. The first two share the
// default definition and differ in seed and tick limit. Together the runs must give at least one
// living sample with a nonzero fis and one with a single allele left, as the first test counts
// both at its end; another seed or limit can lose either.
std::vector<Case> Cases() {
  return {{"classic, fills", WorldDef{}, 3, 9000},
          {"classic, dies out", WorldDef{}, 7, 17000},
          {"random mating, large table", Def({{"mating_exponent", "0"}, {"capacity", "2000"}}), 5, 6000},
          {"strong selection", Def({{"death_max", "0.004"}, {"death_min", "0.001"}}), 11, 4000},
          {"mutation, one allele seeded", Def({{"seed_strengths", "1"}, {"mutation", "0.01"}}), 2, 3000}};
}

// The living creatures' figures, worked out plainly (two passes, long
// double; the alleles from the genome records themselves).
SampleMeasures Plain(const World& w) {
  // Fields not set below keep their nobody-living values: all of them when the table holds no
  // living creature, and fis when one allele is left.
  SampleMeasures m = NobodyLiving();
  long double sum = 0, ages = 0;
  int n = 0, heterozygous = 0;
  std::array<int, 10> genes{};
  for (int i = 0; i < w.G; ++i) {
    const _animal& a = *w.Greeks[i];
    if (!a.living()) continue;
    heterozygous += a.Mom->Strength != a.Dad->Strength;
    // at() throws for a gene strength outside 0 to 9, where plain indexing would write past the
    // ten counters.
    genes.at(static_cast<std::size_t>(a.Mom->Strength)) += 1;
    genes.at(static_cast<std::size_t>(a.Dad->Strength)) += 1;
    // The first living creature sets both bounds. Left at the NaN that stands for nobody living,
    // they would stay NaN, since std::min and std::max keep their first argument when a comparison
    // is false.
    if (n == 0) m.min_strength = m.max_strength = a.strength;
    ++n;
    sum += a.strength;
    ages += a.age;
    m.min_strength = std::min(m.min_strength, a.strength);
    m.max_strength = std::max(m.max_strength, a.strength);
    (a.sex == 1 ? m.males : m.females) += 1;
    m.pregnant += a.pregnant != 0;
  }
  if (n == 0) return m;
  long double squares = 0;
  for (int i = 0; i < w.G; ++i) {
    const _animal& a = *w.Greeks[i];
    // The mean needs every strength first, hence the second pass. The sum is divided by n, not n -
    // 1: strengths 4 and 6 have mean 5, squares 2 and variance 1.
    if (a.living()) squares += (a.strength - sum / n) * (a.strength - sum / n);
  }
  m.variance = static_cast<double>(squares / n);
  m.sd = std::sqrt(m.variance);
  m.mean_age = static_cast<double>(ages / n);
  // One minus the sum of squared allele frequencies, over 2n genes because each creature carries
  // two. Creatures 1/1 and 1/5 have frequencies 0.75 and 0.25, so 1 - 0.5625 - 0.0625 = 0.375 is
  // expected; half are heterozygous, and fis is 1 - 0.5 / 0.375, about -0.333.
  long double expected = 1;
  for (int k = 0; k < 10; ++k) {
    m.alleles[k] = genes[k] / (2.0 * n);
    expected -= (genes[k] / (2.0L * n)) * (genes[k] / (2.0L * n));
  }
  m.heterozygosity = static_cast<double>(static_cast<long double>(heterozygous) / n);
  m.expected_heterozygosity = static_cast<double>(expected);
  // With one allele its frequency is exactly 1 and expected exactly 0, so the division is skipped.
  if (expected > 0) m.fis = static_cast<double>(1 - (static_cast<long double>(heterozygous) / n) / expected);
  return m;
}

std::int32_t Living(const World& w) {
  std::int32_t pop = 0;
  double mean = 0.0;
  Sample(w, pop, mean);
  return pop;
}

TEST(Measures, AreTheTablesAndChangeNothing) {
  int genetics_seen = 0, monomorphic_seen = 0;
  for (const Case& c : Cases()) {
    // Both worlds have the same definition and seed and differ only in the measuring options, so
    // any difference between them comes from measuring.
    World measured(c.def, c.seed, {.measures = true, .every_tick = true}), plain(c.def, c.seed);
    NoSeam seam;
    ASSERT_TRUE(StartUp(measured, seam).running());
    ASSERT_TRUE(StartUp(plain, seam).running());
    // The peak starts as the population after StartUp, at tick 0, so a world that never grows past
    // its start keeps tick 0.
    std::int32_t before = Living(measured), peak = before, peak_tick = 0, last_death = -1;
    std::int64_t births = 0;
    Outcome o;
    while (measured.time < c.ticks && o.running()) {
      const std::int32_t living = Living(measured);
      // A sample is taken as its tick begins, before the turns.
      const SampleMeasures want = Plain(measured);
      o = Tick(measured, seam);
      // This assertion also advances the plain world; without it the two worlds would fall out of
      // step.
      ASSERT_EQ(Tick(plain, seam).end, o.end);
      // Comparing generator states every tick reports a stray draw at the tick where it happens,
      // not later when the populations have drifted apart.
      ASSERT_EQ(WorldDraws::classic(measured).state(), WorldDraws::classic(plain).state())
          << c.what << " tick " << measured.time;
      if (living > 0 && Living(measured) == 0) last_death = measured.time;
      // The strict comparison keeps the earliest tick of a repeated peak: 5, 8, 8 at ticks 10 to
      // 12 gives 11.
      if (const std::int32_t now = Living(measured); now > peak) peak = now, peak_tick = measured.time;
      // The last death and the peak can fall between samples, so they are followed above this
      // line.
      if (measured.time % kSampleEvery != 0) continue;
      ASSERT_EQ(measured.Pop, plain.Pop);
      ASSERT_EQ(measured.MStr, plain.MStr) << "the mean strength summed as a sample sums it";
      const SampleMeasures& m = measured.measured;
      const std::string at = std::string(c.what) + " tick " + std::to_string(measured.time);
      if (measured.Pop == 0) {
        EXPECT_TRUE(std::isnan(m.variance) && std::isnan(m.mean_age) && std::isnan(m.min_strength)) << at;
      } else {
        EXPECT_NEAR(m.variance, want.variance, 1e-9) << at;
        EXPECT_NEAR(m.sd, want.sd, 1e-9) << at;
        EXPECT_EQ(m.min_strength, want.min_strength) << at;
        EXPECT_EQ(m.max_strength, want.max_strength) << at;
        EXPECT_NEAR(m.mean_age, want.mean_age, 1e-9) << at;
        EXPECT_NEAR(m.heterozygosity, want.heterozygosity, 1e-12) << at;
        EXPECT_NEAR(m.expected_heterozygosity, want.expected_heterozygosity, 1e-12) << at;
        for (int k = 0; k < 10; ++k) EXPECT_NEAR(m.alleles[k], want.alleles[k], 1e-15) << at << " allele " << k;
        // No value where one allele is left.
        if (std::isnan(want.fis)) {
          EXPECT_TRUE(std::isnan(m.fis)) << at;
        } else {
          EXPECT_NEAR(m.fis, want.fis, 1e-9) << at;
        }
        // A fis of exactly 0 counts towards neither total.
        genetics_seen += !std::isnan(m.fis) && m.fis != 0.0;
        monomorphic_seen += std::isnan(m.fis);
      }
      EXPECT_EQ(m.males, want.males) << at;
      EXPECT_EQ(m.females, want.females) << at;
      EXPECT_EQ(m.pregnant, want.pregnant) << at;
      EXPECT_GE(m.births, 0) << at;
      EXPECT_GE(m.deaths, 0) << at;
      // A sample's births and deaths are those since the sample before, or since StartUp for the
      // first: 100 with 7 births and 4 deaths must give 103.
      EXPECT_EQ(before + m.births - m.deaths, measured.Pop) << at;
      births += m.births;
      before = measured.Pop;
    }
    // The run's own: its births, the last death, the peak.
    const RowMeasures end = MeasureEnd(measured);
    // The sum holds only births that samples reported, so it is compared only when the run stopped
    // on a sample tick.
    if (measured.time % kSampleEvery == 0) {
      EXPECT_EQ(end.end.births, births) << c.what;
    }
    EXPECT_EQ(end.end.births, measured.births) << c.what;
    EXPECT_EQ(end.peak_population, peak) << c.what;
    EXPECT_EQ(end.peak_tick, peak_tick) << c.what;
    // The loop does not stop at the last death, so died_out is held to the tick recorded then, not
    // to the final time.
    if (Living(measured) == 0) {
      ASSERT_TRUE(end.died_out.has_value()) << c.what;
      EXPECT_EQ(*end.died_out, last_death) << c.what;
    } else {
      EXPECT_FALSE(end.died_out.has_value()) << c.what;
    }
  }
  // The cases hold samples with fis and samples with one allele left.
  EXPECT_GT(genetics_seen, 0);
  // Without these counts the fis checks could pass with one of their branches never reached.
  EXPECT_GT(monomorphic_seen, 0);
}

// A sweep's run that stops once its world has settled has the measures of
// the run through every tick, and its rows and samples with them are the
// rows and samples without them, measures added.
TEST(Measures, ASweepsRunHasThemAsTheWholeRun) {
  Measures all;
  ASSERT_EQ(Said(ParseMeasures("all", &all)), "");
  for (const Case& c : Cases()) {
    SweepRow row, plain;
    row.seed = plain.seed = c.seed;
    row.result = RunSeed({.def = c.def, .seed = c.seed, .ticks = c.ticks, .samples = &row.samples, .row = &row});
    plain.result = RunSeed({.def = c.def, .seed = c.seed, .ticks = c.ticks, .samples = &plain.samples});
    EXPECT_EQ(row.samples.size(), plain.samples.size()) << c.what;
    // Measures are matched to samples by index, so each sample needs its own entry.
    EXPECT_EQ(row.measured.size(), row.samples.size()) << c.what;
    const std::string with = ExperimentRowText("", row, all), without = ExperimentRowText("", plain);
    // The last character is the line end, where the measured row goes on with a comma. Cutting it
    // leaves the shared columns: "1,2\n" and "1,2,9\n" both give "1,2".
    EXPECT_EQ(with.substr(0, without.size() - 1), without.substr(0, without.size() - 1)) << c.what;
    // The whole run, tick by tick.
    World w(c.def, c.seed, {.measures = true, .every_tick = true});
    NoSeam seam;
    Outcome o = StartUp(w, seam);
    while (w.time < c.ticks && o.running()) o = Tick(w, seam);
    const RowMeasures whole = MeasureEnd(w);
    EXPECT_EQ(row.measures.died_out, whole.died_out) << c.what;
    EXPECT_EQ(row.measures.peak_population, whole.peak_population) << c.what;
    EXPECT_EQ(row.measures.end.births, whole.end.births) << c.what;
    EXPECT_EQ(row.measures.end.deaths, whole.end.deaths) << c.what;
    // The printed columns also take in figures not compared above, such as the variance and the
    // peak's tick.
    EXPECT_EQ(RowMeasureText(all, row.measures), RowMeasureText(all, whole)) << c.what;
  }
}

// An unknown measure is echoed as every message echoes user text: escaped
// and, when long, cut with its length said.
TEST(Measures, AnUnknownNameIsQuoted) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {{"sdd", "'sdd'"},
               {"sd,x\ty", "'x\\ty'"},
               {std::string(300, 'm'), "'" + std::string(200, 'm') + "...(300 bytes)'"}};
  for (const auto& c : cases) {
    Measures m;
    const std::string error = Said(ParseMeasures(c.text, &m));
    // rfind from position 0 can match only at the start, so this is a prefix test; the rest of the
    // list of names is left open.
    EXPECT_EQ(error.rfind(c.shown + " is no measure; the measures are variance, sd, ", 0), 0u) << error;
  }
}

// Measure names as --measure takes them.
TEST(Measures, NamesReadInTheirOwnOrder) {
  // Repeats collapse and the order given is ignored. "all" leaves out the genetic measures, which
  // must be named beside it.
  const struct {
    const char* text;
    const char* names;  // nullptr: refused
  } cases[] = {{"sd,variance", "variance,sd"},
               {"died_out,births,births", "births,died_out"},
               {"all",
                "variance,sd,min_strength,max_strength,males,females,pregnant,mean_age,births,deaths,"
                "died_out,peak_population"},
               {"alleles,fis,all",
                "variance,sd,min_strength,max_strength,males,females,pregnant,mean_age,births,"
                "deaths,died_out,peak_population,fis,alleles"},
               {"variance,", nullptr},
               {"Variance", nullptr},
               {"", nullptr}};
  for (const auto& c : cases) {
    Measures m;
    const std::string error = Said(ParseMeasures(c.text, &m));
    if (c.names) {
      EXPECT_EQ(error, "") << c.text;
      EXPECT_EQ(m.Names(), c.names) << c.text;
    } else {
      EXPECT_NE(error, "") << c.text;
      // A refused list leaves nothing set, even when it began with a good name, as "variance,"
      // does.
      EXPECT_TRUE(m.empty()) << c.text;
    }
  }
  Measures all;
  ASSERT_EQ(Said(ParseMeasures("all", &all)), "");
  EXPECT_EQ(MeasureHeader(all, false),
            ",variance,sd,min_strength,max_strength,males,females,pregnant,mean_age,births,deaths");
  // Twelve names make 13 fields because peak_population prints two columns, itself and peak_tick.
  // Without the run-only columns, as in the header above, ten remain.
  EXPECT_EQ(MeasureFields(all, true), 13u);
  Measures genetic;
  ASSERT_EQ(Said(ParseMeasures("alleles,fis,peak_population", &genetic)), "");
  EXPECT_EQ(MeasureHeader(genetic, true),
            ",peak_population,peak_tick,fis,allele_0,allele_1,allele_2,allele_3,allele_4,allele_5,allele_6,"
            "allele_7,allele_8,allele_9");
  // fis and ten allele columns; the two peak columns belong only to a run's row.
  EXPECT_EQ(MeasureFields(genetic, false), 11u);
}

// The genetic columns printed and read back as a resumed file or a merged
// part reads them: fis with no value an empty field, the frequencies in order.
TEST(Measures, GeneticColumnsReadBackAsWritten) {
  Measures genetic;
  ASSERT_EQ(Said(ParseMeasures("heterozygosity,expected_heterozygosity,fis,alleles", &genetic)), "");
  SampleMeasures s = NobodyLiving();
  s.heterozygosity = 0.25;
  s.expected_heterozygosity = 0.5;
  s.fis = 0.5;
  for (int k = 0; k < 10; ++k) s.alleles[k] = k < 2 ? 0.5 : 0.0;
  SampleMeasures one_allele = s;
  one_allele.heterozygosity = one_allele.expected_heterozygosity = 0.0;
  one_allele.fis = std::nan("");
  for (const SampleMeasures& m : {s, one_allele}) {
    const std::string text = SampleMeasureText(genetic, m, true);
    // The text begins with a comma, so "x" stands for the columns before it, splitting starts at
    // position 1 and reading at field 1.
    std::vector<std::string> fields = {"x"};
    // The bound includes text.size() so that an empty last field is kept: ",a," gives "x", "a" and
    // an empty field.
    for (std::size_t at = 1, next; at <= text.size(); at = next + 1) {
      next = text.find(',', at);
      if (next == std::string::npos) next = text.size();
      fields.push_back(text.substr(at, next - at));
    }
    SampleMeasures back;
    ASSERT_TRUE(ReadSampleMeasures(genetic, fields, 1, &back)) << text;
    EXPECT_EQ(SampleMeasureText(genetic, back, true), text);
    EXPECT_EQ(back.alleles[1], m.alleles[1]);
    // NaN never equals itself, so only its presence is compared.
    EXPECT_EQ(std::isnan(back.fis), std::isnan(m.fis)) << text;
  }
  // The empty fis keeps its place between two commas, so the alleles stay in their own columns.
  EXPECT_EQ(SampleMeasureText(genetic, one_allele),
            ",0.000000,0.000000,,0.500000,0.500000,0.000000,0.000000,0.000000,0.000000,0.000000,0.000000,0.000000,"
            "0.000000");
}

}  // namespace
}  // namespace quorblet
