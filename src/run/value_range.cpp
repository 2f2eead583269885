// The ranges of the strengths, the populations and the measures.
#include "run/value_range.h"

namespace quorblet {

namespace {

constexpr double kMostStrength = 9.0;  // two genes of 0 to 9, averaged

}  // namespace

ValueRange StrengthRange() { return {0.0, kMostStrength}; }

ValueRange PopulationRange(int capacity) { return {0.0, static_cast<double>(capacity)}; }

ValueRange RangeOf(Measure m, int capacity) {
  switch (m) {
    case Measure::variance:
      return {0.0, kMostStrength * kMostStrength / 4.0};
    case Measure::sd:
      return {0.0, kMostStrength / 2.0};
    case Measure::min_strength:
    case Measure::max_strength:
      return StrengthRange();
    case Measure::males:
    case Measure::females:
    case Measure::pregnant:
      return PopulationRange(capacity);
    case Measure::heterozygosity:
    case Measure::expected_heterozygosity:
    case Measure::alleles:
      return {0.0, 1.0};
    // At least one gene of a heterozygote is not the commonest allele, so
    // the heterozygosity is at most twice the expected: fis from -1 up.
    case Measure::fis:
      return {-1.0, 1.0};
    default:
      return {};
  }
}

}  // namespace quorblet
