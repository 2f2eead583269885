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
#include <memory>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "output/interrupt.h"
#include "output/output_file.h"
#include "output/report.h"
#include "output/same_file.h"
#include "platform/headless_backend.h"
#include "platform/machine.h"
#include "platform/sdl/window_backend.h"
#include "toolkit/dialog.h"
#include "toolkit/dialog_item.h"
#include "toolkit/mouse.h"
#include "toolkit/port.h"
#include "words/numbers.h"

using namespace quorblet;

namespace {

constexpr const char* kProgram = "quorblet-dialogs";

// What was chosen went to standard output: checked once it is all out.
int FinishOutput() {
  const Result<> finished = FinishStandardOutput();
  return finished ? ExitCode(Status::done) : CannotWrite(kProgram, "standard output", finished.failure().line);
}

constexpr int kX = 170, kY = 120, kW = 300, kH = 200;

// The headless keyboard with a hook: the first time a poll finds the key
// script used up, the screen is written and Escape is queued.
class ScriptedBackend : public HeadlessBackend {
 public:
  explicit ScriptedBackend(std::unique_ptr<OutputFile> out) : out_(std::move(out)) {}

  bool key_waiting() override {
    if (!shot_ && keys_left() == 0) {
      Shoot();
      push_keys({kEscapeKey});
    }
    return HeadlessBackend::key_waiting();
  }
  void Shoot() {
    shot_ = true;
    if (screen() == nullptr) return;
    written_ = write_png(*screen(), out_->file());
    if (written_) written_ = out_->Commit();
  }
  bool shot() const { return shot_; }
  // Whether the screen was written whole; the reason when not.
  const Result<>& written() const { return written_; }
  const std::string& path() const { return out_->path(); }

 private:
  std::unique_ptr<OutputFile> out_;
  bool shot_ = false;
  Result<> written_;
};

// The engine's codes as the console delivers them: an extended key as 0
// followed by its second code.
bool ParseKeys(const std::string& text, std::vector<int>& codes) {
  if (text.empty()) return true;
  std::size_t at = 0;
  while (true) {
    const std::size_t comma = text.find(',', at);
    const std::string item = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    if (item.empty() || item.find_first_not_of("0123456789") != std::string::npos || item.size() > 3) {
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

// Runs the sample dialog on the machine and prints its outcome. `after`
// runs once the region is back, before text mode.
template <typename After>
void RunSample(Machine& m, After after) {
  char name[16 + 2] = "finch";
  _dialogitem items[] = {
      ItemDef{.type = kRidge, .x = 8, .y = 8, .w = 283, .h = 183, .style = 1},
      ItemDef{.type = kLabel, .x = 20, .y = 24, .text = "Name:"},
      ItemDef{.type = kTextField, .x = 72, .y = 20, .w = 150, .h = 14, .input = name, .group = 16},
      ItemDef{.type = kCheckBox, .x = 20, .y = 50, .w = 130, .h = 14, .text = "Show grid"},
      ItemDef{.type = kRadioButton, .x = 20, .y = 74, .w = 130, .h = 16, .text = "Slow", .group = 1},
      ItemDef{.type = kRadioButton, .x = 20, .y = 96, .w = 130, .h = 16, .text = "Fast", .group = 1},
      ItemDef{.type = kPushButton, .x = 60, .y = 150, .w = 70, .h = 22, .text = "OK"},
      ItemDef{.type = kPushButton, .x = 170, .y = 150, .w = 70, .h = 22, .text = "Cancel"},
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
  if (!copy_port(m, kX, kY, kW, kH, &port)) {
    // Ended as memory running out ends the simulation: text mode and the
    // size asked for on standard output.
    m.gfx.restorecrtmode();
    std::printf("Out of Memory\n%u\n", m.gfx.imagesize(kX, kY, kX + kW, kY + kH));
    return;
  }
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
  InstallInterruptHandlers();
  auto app = cli::MakeApp(kProgram,
                          "Opens a small sample dialog of the interface toolkit, run by its dialog engine "
                          "with keyboard and mouse, and prints what was chosen. With --screenshot and --keys "
                          "it runs headless: the keys are typed, the screen is written as PNG when they run "
                          "out, and a dialog still open is then ended with Escape.");
  std::string screenshot;
  std::string keys;
  auto* shot_option = cli::AddOutputFile(*app, "--screenshot", screenshot,
                                         "Run headless and write the screen as PNG when the keys run out");
  auto* keys_option =
      app->add_option("--keys", keys,
                      "Comma-separated key codes as the dialog reads them (256 and up for extended keys), "
                      "one waiting per loop iteration")
          ->type_name("CODES");
  shot_option->needs(keys_option);
  keys_option->needs(shot_option);
  if (const Result<> parsed = cli::Parse(*app, argc, argv); !parsed) return cli::Say(*app, parsed.failure());
  // The choices are printed on standard output: the screenshot goes elsewhere.
  if (const auto clash = SameFileClash({{"--screenshot", screenshot}}, "the choices"))
    return cli::Say(*app, Refused(*clash));

  if (!screenshot.empty()) {
    std::vector<int> codes;
    if (!ParseKeys(keys, codes))
      return cli::Say(*app, Refused(MustBe("--keys", "comma-separated codes from 1 to 511 (not 256)", keys)));
    auto opened = OutputFile::Open(screenshot);
    if (!opened) {
      return Tell(kProgram, CannotWrite(Named("the screenshot", screenshot), opened.failure().line, Status::refused));
    }
    std::unique_ptr<OutputFile> out = std::move(*opened);
    ScriptedBackend backend(std::move(out));
    backend.push_keys(codes);
    Machine m(backend);
    RunSample(m, [&] {
      if (!backend.shot()) backend.Shoot();  // the keys ended the dialog themselves
    });
    if (const Result<>& written = backend.written(); !written) {
      return CannotWrite(kProgram, Named("the screenshot", screenshot), written.failure().line);
    }
    return FinishOutput();
  }

  WindowOptions options;
  options.mode = PaceMode::dialog;
  WindowBackend backend(options);
  if (!backend.open_or_say(kProgram)) return ExitCode(Status::failed);
  Machine m(backend);
  RunSample(m, [] {});
  const int status = FinishOutput();
  return status == ExitCode(Status::done) && Interrupted() ? InterruptStatus() : status;
}
