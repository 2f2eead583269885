// The batch runner's run of a seed, to compare a watched run with: its world,
// its screen and its table dump after a number of ticks.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "display/display_seam.h"
#include "platform/headless_backend.h"
#include "run/dump.h"
#include "run/runner.h"
#include "sim/world.h"

namespace quorblet::testing {

// The table as the batch runner's --dump writes it.
inline std::string DumpOf(const World& w) {
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* f = open_memstream(&text, &size);
  WriteDump(w, f);
  std::fclose(f);
  std::string dump(text, size);
  std::free(text);
  return dump;
}

// A headless backend whose keyboard answers Escape at every poll; the first
// poll after arm() captures the screen (a dialog's, once it is drawn).
class CaptureBackend : public HeadlessBackend {
 public:
  bool key_waiting() override {
    if (armed_ && screen() != nullptr) {
      captured = *screen();
      armed_ = false;
    }
    return true;  // read_key with no script answers Escape
  }
  void arm() { armed_ = true; }
  Screen captured{};

 private:
  bool armed_ = false;
};

inline std::string ReadWhole(const std::string& path) {
  std::string data;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.append(buffer, n);
    std::fclose(f);
  }
  return data;
}

// quorblet-batch --seed seed --ticks ticks (of the world def), kept in
// memory, with the table's lineage as a watched run keeps it.
struct ReferenceRun {
  ReferenceRun(std::uint64_t seed, std::int64_t ticks, const WorldDef& def = {})
      : w(std::make_unique<World>(def, seed, Measuring{.lineage = KeptLineage::table})) {
    const char* place = nullptr;
    EXPECT_TRUE(seam.GraphicsInit(&place));
    result = RunBatch(*w, seam, ticks, nullptr);
  }
  std::unique_ptr<World> w;
  CaptureBackend backend;
  Machine m{backend};
  DisplaySeam seam{m};
  RunResult result;

  const Screen& screen() const { return m.gfx.screen(); }
  // The batch runner's end line.
  std::string EndLine(std::int64_t ticks) const {
    switch (result.outcome.end) {
      case End::Full:
        return "ended: full " + std::to_string(result.end_tick);
      case End::OutOfMemory:
        return "ended: out of memory " + std::to_string(result.end_tick);
      default:
        return "ended: ticks " + std::to_string(ticks);
    }
  }
};

}  // namespace quorblet::testing
