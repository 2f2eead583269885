// The per-tick cost of the main pieces, on the world of seed 1 at tick 6000
// (about 430 creatures): creature turns, the mating scans' search for
// partners, the sprites, the histogram. And the plain model of the rules run
// side by side with the program's world over the same whole runs.
#include <benchmark/benchmark.h>

#include <memory>

#include "../tests/model/plain_world.h"
#include "display/creature.h"
#include "display/display_seam.h"
#include "display/layout.h"
#include "platform/headless_backend.h"
#include "run/runner.h"
#include "sim/rules.h"

namespace quorblet {
namespace {

struct Scene {
  Scene() : machine(std::make_unique<Machine>(backend)), seam(*machine) {
    const char* place = nullptr;
    seam.GraphicsInit(&place);
    RunBatch(w, seam, 6000, nullptr);
  }
  World w{WorldDef{}, 1};
  HeadlessBackend backend;
  std::unique_ptr<Machine> machine;
  DisplaySeam seam;
};

Scene& SharedScene() {
  static Scene scene;
  return scene;
}

void BM_TickTurnsNoDraw(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<World>(WorldDef{}, 1);
    NoSeam seam;
    RunBatch(*w, seam, 6000, nullptr);
    state.ResumeTiming();
    for (int t = 0; t < 100; ++t) Tick(*w, seam);
    state.PauseTiming();
    w.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 100);
  state.counters["ticks/s"] = benchmark::Counter(state.iterations() * 100.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TickTurnsNoDraw)->Unit(benchmark::kMicrosecond);

// The search for partners of every female who scans this tick: through the
// index of males, and by the whole table as the plain rules read.
void PartnerSearch(benchmark::State& state, bool indexed) {
  const World& w = SharedScene().w;
  std::vector<std::int16_t> near(static_cast<std::size_t>(w.def.capacity));
  for (auto _ : state) {
    int found = 0;
    for (int i = 0; i < w.G; ++i) {
      const _animal& f = *w.Greeks[i];
      if (f.sex != 0 || !f.breeding() || f.pregnant) continue;
      auto check = [&](int j) {
        const _animal& c = *w.Greeks[j];
        found += c.sex == 1 && c.breeding() && Distance(f.x, f.y, c.x, c.y) < 12.0;
      };
      if (indexed && MaleIndex::covers(f.x, f.y)) {
        const int n = w.males.near(f.x, f.y, near.data());
        for (int k = 0; k < n; ++k) check(near[k]);
      } else {
        for (int j = 0; j < w.G; ++j) check(j);
      }
    }
    benchmark::DoNotOptimize(found);
  }
}
void BM_PartnerSearchIndexed(benchmark::State& state) { PartnerSearch(state, true); }
void BM_PartnerSearchWholeTable(benchmark::State& state) { PartnerSearch(state, false); }
BENCHMARK(BM_PartnerSearchIndexed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PartnerSearchWholeTable)->Unit(benchmark::kMicrosecond);

void BM_SpritesOfATick(benchmark::State& state) {
  Scene& s = SharedScene();
  for (auto _ : state) {
    for (int i = 0; i < s.w.G; ++i) DrawAnimal(s.machine->gfx, s.seam.sprites(), *s.w.Greeks[i]);
  }
  state.counters["creatures"] = s.w.G;
}
BENCHMARK(BM_SpritesOfATick)->Unit(benchmark::kMicrosecond);

void BM_HistogramOfATick(benchmark::State& state) {
  Scene& s = SharedScene();
  for (auto _ : state) Histogram(s.machine->gfx, 325, 410, 305, 64, 0, 0, 19, 40, s.w.Strength.data());
}
BENCHMARK(BM_HistogramOfATick)->Unit(benchmark::kMicrosecond);

// The draws of the whole run of seed 1 and its turns, counted once.
struct RunDraws {
  std::int64_t draws = 0, turns = 0;
};
const RunDraws& DrawsOfSeed1() {
  static const RunDraws counted = [] {
    World w(WorldDef{}, 1);
    NoSeam seam;
    Outcome o = StartUp(w, seam);
    RunDraws r;
    while (o.running() && w.time < 100000) {
      r.turns += w.G;
      Generator g = WorldDraws::classic(w);
      o = Tick(w, seam);
      for (; g.state() != WorldDraws::classic(w).state(); ++r.draws) g.rand();  // the tick's draws
    }
    return r;
  }();
  return counted;
}

void CountDraws(benchmark::State& state, const RunDraws& r) {
  state.counters["draws"] = static_cast<double>(r.draws);
  state.counters["draws/turn"] = static_cast<double>(r.draws) / static_cast<double>(r.turns);
  state.counters["turns"] = static_cast<double>(r.turns);
}

// The generator's chain alone over as many draws as the whole run of seed 1
// makes (about 2.07 a turn), one after the other: each value waits on the
// multiply and add of the one before.
void BM_GeneratorChainOfAWholeRun(benchmark::State& state) {
  const RunDraws& r = DrawsOfSeed1();
  for (auto _ : state) {
    Generator g(1);
    int sum = 0;
    for (std::int64_t k = 0; k < r.draws; ++k) sum += g.rand();
    benchmark::DoNotOptimize(sum);
  }
  CountDraws(state, r);
}
BENCHMARK(BM_GeneratorChainOfAWholeRun)->Unit(benchmark::kMillisecond);

// The chain as the turns walk it: a turn works out its draws side by side
// from the state it starts with, so the chain takes one multiply and add a
// turn (two steps at once; a scan's and a birth's draws, a few in a hundred
// turns, are left out). This is the floor the generator sets under the
// whole run: set beside BM_WholeRunNoDraw/1, it is a quarter of the run,
// which the out-of-order core overlaps with the rest of a turn's work.
void BM_GeneratorFloorOfAWholeRun(benchmark::State& state) {
  const RunDraws& r = DrawsOfSeed1();
  for (auto _ : state) {
    std::uint32_t s = 1;
    std::uint32_t sum = 0;
    for (std::int64_t k = 0; k < r.turns; ++k) {
      s = Ahead<2>(s);
      sum += s >> 16;
    }
    benchmark::DoNotOptimize(sum);
  }
  CountDraws(state, r);
}
BENCHMARK(BM_GeneratorFloorOfAWholeRun)->Unit(benchmark::kMillisecond);

// The plain model of the rules over a whole run, to set beside
// BM_WholeRunNoDraw.
void BM_PlainModelWholeRun(benchmark::State& state) {
  std::int64_t ticks = 0;
  for (auto _ : state) {
    model::PlainWorld p(static_cast<std::uint64_t>(state.range(0)));
    while (p.time < 100000 && p.Tick() == model::PlainEnd::None) {
    }
    ticks += p.time;
  }
  state.counters["ticks/s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainModelWholeRun)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorblet
