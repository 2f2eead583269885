// The held world, started.
#include "held_world.h"

#include "sim/end_words.h"

namespace quorblet::python {

namespace {

// The samples kept, each with its measures beside it.
RunHooks Keeping(std::vector<PopulationSample>* samples, std::vector<SampleMeasures>* measured) {
  RunHooks hooks;
  hooks.kept = samples;
  hooks.measured = measured;
  return hooks;
}

}  // namespace

HeldWorld::HeldWorld(const WorldDef& def, std::uint64_t seed, bool draw, std::int32_t sample_every)
    : seed_(seed),
      screen_(draw ? std::make_unique<HeadlessScreen>() : nullptr),
      // Its measures, and its pedigree: a row a creature, kept as it is born.
      world_(def, seed, {.measures = true, .sample_every = sample_every, .lineage = KeptLineage::pedigree}),
      run_(world_, screen_ ? screen_->display() : unseen_, Keeping(&samples_, &measured_)) {
  const char* missing = nullptr;
  if (screen_) screen_->Open(&missing);
  run_.Start(missing);
}

std::string HeldWorld::end_words() const { return ended() ? EndWords(run_.outcome(), world_.time) : std::string(); }

std::string HeldWorld::end_line() const { return ended() ? EndLine(run_.outcome(), world_.time) : std::string(); }

}  // namespace quorblet::python
