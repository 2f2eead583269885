// quorblet-dialog-pictures: the documentation's pictures of the window's two
// dialogs, made by the program's own explorer on the headless screen.
//   quorblet-dialog-pictures FOLDER
// writes FOLDER/inspector.png (a pregnant female of seed 4242 at tick 1800),
// FOLDER/run-panel.png (the run panel at that tick) and FOLDER/world.png (the
// World dialog opened from it, its velocity being edited), whole screens.
#include <cstdio>
#include <string>
#include <vector>

#include "explore/scripted_run.h"
#include "explore/watch.h"
#include "platform/headless_backend.h"

using namespace quorblet;

int main(int argc, char** argv) {
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: quorblet-dialog-pictures FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  constexpr std::int32_t kTick = 1800;
  // The centre of the icon of slot 118, drawn alone in tick 1800.
  // The World dialog from the panel's eleventh focus stop, World...; in it
  // velocity is the eleventh field.
  std::vector<int> world(11, 9);
  world.push_back(32);
  world.insert(world.end(), 10, 9);
  for (const char c : std::string("1.5")) world.push_back(c);
  world.push_back(kCaptureKey);
  ScriptedRun script(
      {{kTick, 1, 365, 256, {}, true}, {kTick, 2, 500, 100, {}, true}, {kTick, 2, 500, 100, world, false}}, kTick);
  Machine m(script);
  WatchOptions options;
  options.seed = 4242;
  options.controls = &script;
  WatchRun(WorldDef{}, m, std::move(options));
  if (script.captures().size() != 3) {
    std::fprintf(stderr, "quorblet-dialog-pictures: the dialogs did not open\n");
    return 1;
  }
  const char* names[] = {"inspector.png", "run-panel.png", "world.png"};
  for (int i = 0; i < 3; ++i) {
    const std::string path = folder + "/" + names[i];
    if (const Result<> written = write_png(script.captures()[i], path); !written) {
      std::fprintf(stderr, "quorblet-dialog-pictures: %s\n", written.failure().line.c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
