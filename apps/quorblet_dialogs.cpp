// quorblet-dialogs: one sample dialog run by the toolkit's engine over a
// cyan screen, its outcome printed afterwards.
//   quorblet-dialogs                                  in a window
//   quorblet-dialogs --screenshot FILE --keys CODES   headless: CODES are
//     comma-separated key codes as ReadKeys returns them (256 and up for
//     extended keys), one waiting per loop iteration. FILE shows the screen
//     when the codes run out (or after the region is restored, when they end
//     the dialog themselves); a dialog still open is then ended with Escape.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/headless_backend.h"
#include "platform/machine.h"
#include "platform/sdl/window_backend.h"
#include "toolkit/dialog.h"
#include "toolkit/dialog_item.h"
#include "toolkit/mouse.h"
#include "toolkit/port.h"

using namespace quorblet;

namespace {

constexpr int kX = 170, kY = 120, kW = 300, kH = 200;

// The headless keyboard with a hook: the first time a poll finds the key
// script used up, the screen is written and Escape is queued.
class ScriptedBackend : public HeadlessBackend {
 public:
  explicit ScriptedBackend(std::string path) : path_(std::move(path)) {}

  bool key_waiting() override {
    if (!shot_ && keys_left() == 0) {
      Shoot();
      push_keys({27});
    }
    return HeadlessBackend::key_waiting();
  }
  void Shoot() {
    shot_ = true;
    if (screen() != nullptr && !write_png(*screen(), path_, &error_) && error_.empty()) {
      error_ = "cannot write " + path_;
    }
  }
  bool shot() const { return shot_; }
  const std::string& error() const { return error_; }

 private:
  std::string path_;
  bool shot_ = false;
  std::string error_;
};

// The engine's codes as the console delivers them: an extended key as 0
// followed by its second code.
bool ParseKeys(const std::string& text, std::vector<int>& codes) {
  if (text.empty()) return true;
  std::size_t at = 0;
  while (true) {
    const std::size_t comma = text.find(',', at);
    const std::string item = text.substr(at, comma == std::string::npos ? std::string::npos
                                                                         : comma - at);
    if (item.empty() || item.find_first_not_of("0123456789") != std::string::npos ||
        item.size() > 3) {
      return false;
    }
    const int code = std::atoi(item.c_str());
    if (code < 1 || code > 511 || code == 256) return false;
    if (code > 256) {
      codes.push_back(0);
      codes.push_back(code - 256);
    } else {
      codes.push_back(code);
    }
    if (comma == std::string::npos) return true;
    at = comma + 1;
  }
}

int Usage(const std::string& message) {
  std::fprintf(stderr,
               "quorblet-dialogs: %s (usage: quorblet-dialogs [--screenshot FILE --keys "
               "CODES])\n",
               message.c_str());
  return 2;
}

// Runs the sample dialog on the machine and prints its outcome. `after`
// runs once the region is back, before text mode.
template <typename After>
void RunSample(Machine& m, After after) {
  char name[16 + 2] = "finch";
  _dialogitem items[] = {
      _dialogitem(kRidge, 8, 8, 283, 183, 1, nullptr, 0),
      _dialogitem(kLabel, 20, 24, 0, 0, 0, "Name:", 0),
      _dialogitem(kTextField, 72, 20, 150, 14, 0, name, 16),
      _dialogitem(kCheckBox, 20, 50, 130, 14, 0, "Show grid", 0),
      _dialogitem(kRadioButton, 20, 74, 130, 16, 0, "Slow", 1),
      _dialogitem(kRadioButton, 20, 96, 130, 16, 0, "Fast", 1),
      _dialogitem(kPushButton, 60, 150, 70, 22, 0, "OK", 0),
      _dialogitem(kPushButton, 170, 150, 70, 22, 0, "Cancel", 0),
  };
  items[4].setto = 1;
  DialogItem list[8];
  for (int i = 0; i < 8; ++i) list[i] = &items[i];

  int driver = 9, mode = 2;
  m.gfx.initgraph(&driver, &mode, "");
  mouseHI(m);
  m.gfx.setfillstyle(1, 3);
  m.gfx.bar(0, 0, 639, 479);
  void* port = nullptr;
  copy_port(m, kX, kY, kW, kH, &port);
  const int result = Dialog(m, kX, kY, kW, kH, list, 8);
  copy_port_back(m, kX, kY, kW, kH, &port);
  after();
  m.gfx.restorecrtmode();

  std::printf("result: %d\n", result);
  std::printf("field 2: %s\n", name);
  std::printf("check 3: %d\n", items[3].setto);
  std::printf("radio 4: %d\n", items[4].setto);
  std::printf("radio 5: %d\n", items[5].setto);
}

}  // namespace

int main(int argc, char** argv) {
  std::string screenshot;
  std::string keys;
  bool have_screenshot = false, have_keys = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--screenshot" || arg == "--keys") && i + 1 < argc) {
      bool& seen = arg == "--keys" ? have_keys : have_screenshot;
      if (seen) return Usage(arg + " given twice");
      seen = true;
      (arg == "--keys" ? keys : screenshot) = argv[++i];
    } else {
      return Usage("unexpected argument " + arg);
    }
  }
  if (have_screenshot != have_keys) return Usage("--screenshot and --keys go together");

  if (have_screenshot) {
    if (screenshot.empty()) return Usage("--screenshot needs a file name");
    std::vector<int> codes;
    if (!ParseKeys(keys, codes)) return Usage("bad key list \"" + keys + "\"");
    ScriptedBackend backend(screenshot);
    backend.push_keys(codes);
    Machine m(backend);
    RunSample(m, [&] {
      if (!backend.shot()) backend.Shoot();  // the keys ended the dialog themselves
    });
    if (!backend.error().empty()) {
      std::fprintf(stderr, "quorblet-dialogs: %s\n", backend.error().c_str());
      return 1;
    }
    return 0;
  }

  WindowOptions options;
  options.mode = PaceMode::dialog;
  WindowBackend backend(options);  // initgraph reports a window that cannot open
  Machine m(backend);
  RunSample(m, [] {});
  return 0;
}
