// The genetic measures against the living's records in --dump, and the
// pedigree of a single run and of a sweep.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace quorblet {
namespace {

using testing::RunApp;

std::vector<std::vector<std::string>> Csv(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> f;
    std::size_t at = 0;
    for (std::size_t comma; (comma = line.find(',', at)) != std::string::npos; at = comma + 1)
      f.push_back(line.substr(at, comma - at));
    f.push_back(line.substr(at));
    rows.push_back(f);
  }
  return rows;
}

std::size_t Column(const std::vector<std::string>& header, const std::string& name) {
  for (std::size_t k = 0; k < header.size(); ++k) {
    if (header[k] == name) return k;
  }
  ADD_FAILURE() << "no column " << name;
  return 0;
}

// A sample is taken as its tick begins: the one of tick 1500 sees the table
// a run of 1499 ticks dumps. Every creature's Dead gene is the world's.
TEST(Genetics, TheMeasuresAreTheDumpsLivingRecords) {
  const char* worlds[] = {"--seed 5 --set dead=4000", "--seed 8 --set dead=3000 --set mating_exponent=0",
                          "--seed 2 --set dead=4000 --set seed_strengths=2 --set mutation=0.02"};
  const std::string dir = ::testing::TempDir();
  for (const std::string world : worlds) {
    const int dead = std::stoi(world.substr(world.find("dead=") + 5));
    const auto dumped = RunApp("quorblet-batch", world + " --no-draw --ticks 1499 --dump " + dir + "g.csv");
    ASSERT_EQ(dumped.status, 0) << dumped.err;
    const auto measured =
        RunApp("quorblet-batch", world +
                                     " --no-draw --ticks 1500 --measure heterozygosity,expected_heterozygosity,"
                                     "fis,alleles");
    ASSERT_EQ(measured.status, 0) << measured.err;
    const auto dump = Csv(testing::ReadFile(dir + "g.csv"));
    std::remove((dir + "g.csv").c_str());
    const std::size_t age = Column(dump[0], "age"), mom = Column(dump[0], "mom_strength"),
                      dad = Column(dump[0], "dad_strength");
    int n = 0, heterozygous = 0;
    std::array<int, 10> genes{};
    for (std::size_t r = 1; r < dump.size(); ++r) {
      if (std::stoi(dump[r][age]) >= dead) continue;
      ++n;
      heterozygous += dump[r][mom] != dump[r][dad];
      genes.at(std::stoul(dump[r][mom])) += 1;
      genes.at(std::stoul(dump[r][dad])) += 1;
    }
    ASSERT_GT(n, 0) << world;
    const auto samples = Csv(measured.out);
    const std::vector<std::string>& last = samples.back();
    ASSERT_EQ(last[0], "1500");
    ASSERT_EQ(std::stoi(last[1]), n) << world;
    double expected = 1.0;
    for (int k = 0; k < 10; ++k) {
      const double p = genes[k] / (2.0 * n);
      expected -= p * p;
      EXPECT_NEAR(std::stod(last[Column(samples[0], "allele_" + std::to_string(k))]), p, 5e-7) << world;
    }
    const double observed = static_cast<double>(heterozygous) / n;
    EXPECT_NEAR(std::stod(last[Column(samples[0], "heterozygosity")]), observed, 5e-7) << world;
    EXPECT_NEAR(std::stod(last[Column(samples[0], "expected_heterozygosity")]), expected, 5e-7) << world;
    EXPECT_NEAR(std::stod(last[Column(samples[0], "fis")]), 1 - observed / expected, 5e-7) << world;
  }
}

// The pedigree of a run is the same from a single run and from a sweep (its
// rows after the seed): a row a creature seeded or born, the living's rows
// those with no death, and their genes the dump's.
TEST(Genetics, APedigreeIsTheRunsFromEveryDoor) {
  const std::string dir = ::testing::TempDir();
  const auto sweep =
      RunApp("quorblet-batch", "--seeds 3,6 --ticks 2000 --no-draw --measure births --pedigree " + dir + "all.csv");
  ASSERT_EQ(sweep.status, 0) << sweep.err;
  const auto all = Csv(testing::ReadFile(dir + "all.csv"));
  EXPECT_EQ(testing::ReadFile(dir + "all.csv").substr(0, testing::ReadFile(dir + "all.csv").find('\n')),
            "seed,id,mother,father,born,died,sex,strength,mom_allele,dad_allele");
  const auto rows = Csv(sweep.out);
  for (const char* seed : {"3", "6"}) {
    const auto single = RunApp("quorblet-batch", std::string("--seed ") + seed + " --ticks 2000 --no-draw --pedigree " +
                                                     dir + "one.csv --dump " + dir + "d.csv");
    ASSERT_EQ(single.status, 0) << single.err;
    const auto one = Csv(testing::ReadFile(dir + "one.csv"));
    const auto dump = Csv(testing::ReadFile(dir + "d.csv"));
    std::remove((dir + "one.csv").c_str());
    std::remove((dir + "d.csv").c_str());
    std::vector<std::vector<std::string>> swept;
    for (const auto& r : all) {
      if (r[0] == seed) swept.emplace_back(r.begin() + 1, r.end());
    }
    ASSERT_EQ(swept, std::vector<std::vector<std::string>>(one.begin() + 1, one.end())) << seed;
    // A row a creature: the seed creatures and the births.
    for (const auto& r : rows) {
      if (r[0] != seed) continue;
      EXPECT_EQ(one.size() - 1, 200u + std::stoul(r[5])) << seed;
    }
    // The living, as the dump shows them (every Dead gene the classic 6500).
    std::multiset<std::string> living, dumped;
    for (std::size_t k = 1; k < one.size(); ++k) {
      if (one[k][4].empty()) living.insert(one[k][5] + "," + one[k][7] + "," + one[k][8]);
    }
    for (std::size_t k = 1; k < dump.size(); ++k) {
      if (std::stoi(dump[k][3]) < 6500) dumped.insert(dump[k][1] + "," + dump[k][8] + "," + dump[k][10]);
    }
    EXPECT_EQ(living, dumped) << seed;
  }
  std::remove((dir + "all.csv").c_str());
  const auto refused =
      RunApp("quorblet-batch", "--seeds 1-2 --shard 1/2 --out " + dir + "parts --pedigree " + dir + "p.csv");
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
}

}  // namespace
}  // namespace quorblet
