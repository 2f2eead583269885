// What keeping the pedigree costs a run: the classic world of a seed that
// fills its table and of one that dies out, on one thread, as --no-draw runs
// it, with and without the lineage (--pedigree). The goal: at most 10 % more.
#include <benchmark/benchmark.h>

#include <memory>

#include "run/runner.h"

namespace quorblet {
namespace {

void BM_ClassicRunWithPedigree(benchmark::State& state) {
  const bool kept = state.range(1) != 0;
  const auto seed = static_cast<std::uint16_t>(state.range(0));
  std::size_t rows = 0;
  for (auto _ : state) {
    World w(WorldDef{}, seed, {.lineage = kept ? KeptLineage::pedigree : KeptLineage::none});
    NoSeam seam;
    const RunResult r = RunBatch(w, seam, 20000, nullptr);
    benchmark::DoNotOptimize(r.end_tick);
    if (kept) rows = w.lineage->rows().size();
  }
  state.SetLabel(kept ? "pedigree, " + std::to_string(rows) + " rows" : "no pedigree");
}
// Seed 1 fills its table at tick 11453; seed 7 dies out.
BENCHMARK(BM_ClassicRunWithPedigree)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({7, 0})
    ->Args({7, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);

}  // namespace
}  // namespace quorblet
