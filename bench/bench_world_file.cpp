// Reading a world file's changes and printing the world: the cost per
// change stays the same however many there are, in order or not (the
// complexity Google Benchmark fits should be linear, N log N at most).
#include <benchmark/benchmark.h>

#include <string>

#include "run/world_file.h"
#include "sim/world_text.h"

namespace quorblet {
namespace {

// n changes as a world file holds them; backward: the latest tick first.
std::string ChangesText(std::int64_t n, bool backward) {
  std::string text;
  for (std::int64_t k = 1; k <= n; ++k) {
    const std::int64_t tick = backward ? n + 1 - k : k;
    text += "[[change]]\ntick = " + std::to_string(tick) + "\nvelocity = " + std::to_string(1 + tick % 7) + "\n";
  }
  return text;
}

void ReadAndPrint(benchmark::State& state, bool backward) {
  const std::string text = ChangesText(state.range(0), backward);
  for (auto _ : state) {
    const toml::table table = toml::parse(text);
    WorldFile file;
    if (const Result<> read = ReadWorldTable(table, "world file", &file); !read) {
      state.SkipWithError(read.failure().line.c_str());
    }
    benchmark::DoNotOptimize(WorldFileText(file.world));
  }
  state.SetComplexityN(state.range(0));
}

void BM_WorldFileChangesInOrder(benchmark::State& state) { ReadAndPrint(state, false); }
void BM_WorldFileChangesBackward(benchmark::State& state) { ReadAndPrint(state, true); }
BENCHMARK(BM_WorldFileChangesInOrder)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_WorldFileChangesBackward)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
}  // namespace quorblet
