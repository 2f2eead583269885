// The held world, started.
#include "held_world.h"

#include "sim/end_words.h"

namespace quorblet::python {

namespace {

// The samples kept, each with its measures beside it.
RunHooks Keeping(std::vector<PopulationSample>* samples, std::vector<SampleMeasures>* measured) {
  RunHooks hooks;
  hooks.kept = samples;
  hooks.after_tick = [measured](const World& w) {
    if (w.time % w.sample_every == 0) measured->push_back(w.measured);
  };
  return hooks;
}

}  // namespace

HeldWorld::HeldWorld(const WorldDef& def, std::uint64_t seed, bool draw, std::int32_t sample_every)
    : seed_(seed),
      screen_(draw ? std::make_unique<HeadlessScreen>() : nullptr),
      world_(def, seed),
      run_(world_, screen_ ? screen_->display() : unseen_, Keeping(&samples_, &measured_)) {
  world_.measuring = true;
  // And its pedigree: a row a creature, kept as it is born.
  world_.lineage = std::make_unique<Lineage>(world_.def.capacity);
  world_.sample_every = sample_every;
  const char* place = nullptr;
  if (screen_ && !screen_->Open(&place)) {
    run_.Fail(Outcome::out_of_memory(place));
  } else {
    run_.Start();
  }
}

std::string HeldWorld::end_words() const {
  return ended() ? EndWords(run_.outcome(), world_.time) : std::string();
}

std::string HeldWorld::end_line() const {
  return ended() ? EndLine(run_.outcome(), world_.time) : std::string();
}

}  // namespace quorblet::python
