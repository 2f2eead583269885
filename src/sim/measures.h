// What a run can report besides the population and the mean strength: the
// measures, by name, and their values worked out in the sample's own walks
// of the table (a world that measures takes its samples with them; one that
// does not takes them as before, at the same cost).
//
//   World w(def, seed, {.measures = true,     // as it is made
//                       .every_tick = true});  // and died_out, peak_population
//   ... Tick(w, seam) ...               // at a sample tick w.measured holds
//   RowMeasures end = MeasureEnd(w);    // when the run is over
//
// The strength measures are of the living creatures: variance (over all of
// them, divided by their number), sd its square root, min_strength and
// max_strength; males, females and pregnant count them; mean_age is their
// mean age; births and deaths are the newborns and the deaths since the
// previous sample (since start-up for the first). A row's births and deaths
// are the run's, died_out the tick the world died out in for good (none
// while any lives): a world may die out, live again (a creature the
// selection draw set back below its old age mates) and die out again, and
// its died_out is the last of those ticks, 0 for a world seeded with nobody
// living, as the single run and the window say them. peak_population is
// the largest population counted (at start-up or at the end of a tick)
// with the first tick it was counted at.
//
// The genetic measures are of the strength locus: every creature carries
// two strength genes, one in the record from its mother and one in the
// record from its father, each a whole number from 0 to 9 (the alleles; a
// gamete passes its gene truncated, and a mutation keeps it within them).
// heterozygosity is the share of the living whose two alleles differ;
// alleles the ten allele frequencies among the living's 2n genes (columns
// allele_0 to allele_9); expected_heterozygosity 1 - the sum of their
// squares (no correction for the sample's size); fis 1 - heterozygosity /
// expected_heterozygosity, which has no value where the expected is 0 (one
// allele left, or nobody living), as the strength measures have none where
// nobody lives. "all" takes the measures before them, as it always has:
// the genetic ones are named.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "words/result.h"

namespace quorblet {

struct World;

enum class Measure : std::uint8_t {
  variance,
  sd,
  min_strength,
  max_strength,
  males,
  females,
  pregnant,
  mean_age,
  births,
  deaths,
  died_out,         // rows only
  peak_population,  // rows only: two columns, peak_population and peak_tick
  heterozygosity,
  expected_heterozygosity,
  fis,
  alleles,  // ten columns, allele_0 to allele_9
};
inline constexpr int kMeasureCount = 16;
// The measures "all" takes: those before the genetic ones.
inline constexpr int kAllMeasures = 12;
// The strength locus's alleles, 0 to 9.
inline constexpr int kAlleles = 10;

struct MeasureInfo {
  Measure measure;
  const char* name;
  bool in_samples;  // a column of the samples too (else of the rows only)
  bool count;       // a whole number of creatures (else a value of strength or age)
  const char* meaning;
  int columns = 1;  // its columns in a row (peak_population two, alleles ten)
};

const MeasureInfo& Info(Measure m);
std::optional<Measure> FindMeasure(std::string_view name);
// The name of a measure's column part (0 to Info(m).columns - 1):
// "variance", "peak_tick" (peak_population's second), "allele_3".
std::string ColumnName(Measure m, int part);

// Some measures, always in the order of the list above.
class Measures {
 public:
  Measures() = default;
  bool empty() const { return bits_ == 0; }
  bool has(Measure m) const { return (bits_ >> static_cast<int>(m)) & 1u; }
  void add(Measure m) { bits_ |= 1u << static_cast<int>(m); }
  std::vector<Measure> list() const;
  // Names joined by commas, "variance,sd"; "" for none.
  std::string Names() const;
  bool operator==(const Measures&) const = default;

 private:
  std::uint32_t bits_ = 0;
};

// Reads "variance,sd" or "all" (names may repeat) into *measures, or
// refuses it with one line and *measures left as it was.
Result<> ParseMeasures(std::string_view list, Measures* measures);

// A sample's measures. Where nobody lives the strength and age measures
// have no value (NaN).
struct SampleMeasures {
  double variance = 0.0, sd = 0.0, min_strength = 0.0, max_strength = 0.0, mean_age = 0.0;
  std::int32_t males = 0, females = 0, pregnant = 0;
  std::int32_t births = 0, deaths = 0;
  double heterozygosity = 0.0, expected_heterozygosity = 0.0, fis = 0.0;
  std::array<double, kAlleles> alleles{};  // the allele frequencies
};

// A sample's value of one of its measures' columns (0 for a measure only
// rows have): part is the allele of alleles.
double ValueOf(Measure m, const SampleMeasures& s, int part = 0);

// The same at a run's end, with the run's own.
struct RowMeasures {
  SampleMeasures end;  // births and deaths: the whole run's
  std::optional<std::int32_t> died_out;
  std::int32_t peak_population = 0, peak_tick = 0;
};

// What a measuring world keeps from one sample to the next.
struct MeasureState {
  std::int32_t last_population = 0;  // at the last sample (or start-up)
  std::int64_t last_births = 0;      // the world's births then
  std::int32_t start_population = 0;
  std::int32_t living = 0;  // at the end of the last tick
  std::int32_t peak_population = 0, peak_tick = 0;
  std::optional<std::int32_t> died_out;
};

// Start-up's count, once the world is seeded.
void BeginMeasures(World& w);
// The living counted at the end of a tick (for the tick of the last death
// and the peak).
void MeasureTick(World& w);
// The sample (w.Pop, w.MStr, exactly as Sample counts them) with its
// measures in w.measured.
void MeasureSample(World& w);
// The measures of the table now, births and deaths over the whole run, and
// (when the world counted every tick) the tick it died out in for good and
// the peak.
RowMeasures MeasureEnd(const World& w);

// A measure's value as the CSV prints it: counts whole, the others to six
// decimals, nothing for no value.
std::string MeasureText(double v);

}  // namespace quorblet
