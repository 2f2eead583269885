// quorblet-gallery: every painter of the interface toolkit on one light
// grey screen, to look at in a window or to compare as a PNG screenshot.
//   quorblet-gallery                    window; any key ends it
//   quorblet-gallery --screenshot FILE  headless; writes the screen as PNG
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "cli/cli.h"
#include "output/interrupt.h"
#include "output/output_file.h"
#include "output/report.h"
#include "platform/headless_backend.h"
#include "platform/machine.h"
#include "platform/sdl/window_backend.h"
#include "toolkit/bevel.h"
#include "toolkit/button.h"
#include "toolkit/dialog_item.h"
#include "toolkit/field.h"
#include "toolkit/glyphs.h"
#include "toolkit/mouse.h"
#include "toolkit/port.h"

using namespace quorblet;

namespace {

constexpr const char* kProgram = "quorblet-gallery";

// Most shapes come as neighbours of one size that differ only in the sixth argument, such as the
// 60 x 30 bevels at x 20 and x 100, so the two forms can be compared directly. The first bevel is
// also the region Paint saves with copy_port; moving it changes what that step picks up.
void Bevels(Machine& m) {
  Depth(m, 20, 20, 60, 30, 1, 2, 7);
  Depth(m, 100, 20, 60, 30, 0, 2, 7);
  Depth(m, 180, 20, 7, 5, 1, 2, 7);
  Depth(m, 200, 20, 7, 5, 0, 2, 7);
  Depth(m, 220, 20, 10, 10, 0, 1, 15);
  Depth(m, 240, 20, 20, 20, 1, 0, 4);
  Depth(m, 270, 20, 12, 12, -1, 8, 14);

  Ridge(m, 20, 70, 60, 30, 0, 15);
  Ridge(m, 100, 70, 60, 30, 1, 15);
  Ridge(m, 180, 70, 6, 4, 0, 15);
  Ridge(m, 200, 70, 6, 4, 1, 15);
  Ridge(m, 220, 70, 20, 20, 0, 8);

  Well(m, 280, 85, 12, 0);
  Well(m, 320, 85, 12, 1);
}

void Glyphs(Machine& m) {
  // Each box starts from the same bevel and UnCheck. The box at 60 stops there, while the one at
  // 80 goes on through Check and UnCheck again, so any difference between those two is something
  // UnCheck failed to clear.
  for (int x : {20, 40, 60, 80}) {
    Depth(m, x, 120, 10, 10, 0, 1, 15);
    UnCheck(m, x, 120);
    if (x == 20) Check(m, x, 120);
    if (x == 40) PushCheck(m, x, 120);
    if (x == 80) {
      Check(m, x, 120);
      UnCheck(m, x, 120);
    }
  }
  RadioOn(m, 100, 120);
  RadioOff(m, 120, 120);
  PushRadio(m, 140, 120);
  // On and then off in one place, to set beside the radio at 120 that was only ever drawn off.
  RadioOn(m, 160, 120);
  RadioOff(m, 160, 120);
}

_dialogitem PushItemAt(int x, int y, int w, int h, const char* caption) {
  return ItemDef{.type = kPushButton, .x = x, .y = y, .w = w, .h = h, .text = caption};
}

void Buttons(Machine& m) {
  _dialogitem ok = PushItemAt(20, 160, 60, 20, "OK");
  Button(m, &ok, 0, 0);
  _dialogitem pressed = PushItemAt(100, 160, 60, 20, "OK");
  PushButton(m, &pressed, 0, 0);
  _dialogitem empty = PushItemAt(180, 160, 60, 20, "");
  Button(m, &empty, 0, 0);
  _dialogitem wide = PushItemAt(260, 160, 40, 20, "Cancel");
  Button(m, &wide, 0, 0);
  _dialogitem framed = PushItemAt(350, 160, 60, 20, "Go");
  Button(m, &framed, 0, 0);
  EKey(m, 350, 160, 60, 20, 1);
  _dialogitem unframed = PushItemAt(440, 160, 60, 20, "Go");
  Button(m, &unframed, 0, 0);
  // The same caption and size as the button at 350, but the call with 1 is followed by one with 0,
  // so whatever the second leaves of the first shows here.
  EKey(m, 440, 160, 60, 20, 1);
  EKey(m, 440, 160, 60, 20, 0);
}

// A text field of the gallery: 120 x 14, at most 10 characters, its own
// writable buffer (large enough for the long text shown).
struct Field {
  // The item is given the address of this object's own buffer, so a Field must stay where it was
  // built: a copy's item would still point into the original.
  Field(int x, int y, int style, const char* text) {
    // Copies at most 23 characters; the last byte stays zero from the buffer's initialiser, so the
    // text is terminated even when it is cut.
    std::strncpy(buffer, text, sizeof buffer - 1);
    item = ItemDef{.type = kTextField, .x = x, .y = y, .w = 120, .h = 14, .style = style, .input = buffer, .group = 10};
  }
  char buffer[24] = {};
  _dialogitem item;
};

void Fields(Machine& m) {
  Field plain(20, 200, 0, "abc");
  Display_Field(m, &plain.item, 0, 0);
  Field focused(20, 220, 0, "abc");
  Display_Field(m, &focused.item, 0, 0);
  Focus(m, &focused.item, 1, 0, 0);
  Field caret(20, 240, 0, "abc");
  Display_Field(m, &caret.item, 0, 0);
  Display_Cursor(m, &caret.item, 2, 0, 0);
  Field raised(20, 260, 1, "");
  Display_Field(m, &raised.item, 0, 0);
  // Sixteen letters against the limit of 10: the case of a text longer than its field allows.
  Field long_text(160, 200, 0, "abcdefghijklmnop");
  Display_Field(m, &long_text.item, 0, 0);
  Field cells(160, 220, 0, "abc");
  Display_Field(m, &cells.item, 0, 0);
  Write(m, 'Z', &cells.item, 1, 0, 0);
  Write(m, ' ', &cells.item, 2, 0, 0);
}

// A check box or radio label as the dialog engine lays it out.
void Label(Machine& m, int x, int y, const char* text, bool justify_first) {
  // Both branches set the same colour and justification and differ only in the order of the two
  // calls. With CENTER_TEXT, y is the middle of the text line, not its top: the radio item at 290,
  // 16 high, has its label at 298.
  if (justify_first) {
    m.gfx.settextjustify(LEFT_TEXT, CENTER_TEXT);
    m.gfx.setcolor(0);
  } else {
    m.gfx.setcolor(0);
    m.gfx.settextjustify(LEFT_TEXT, CENTER_TEXT);
  }
  m.gfx.moveto(x, y);
  mouse_off(m);
  m.gfx.outtext(text);
  mouse_on(m);
}

// The box, radio and labels are drawn by hand, and the items serve only to tell Focus where they
// are. The coordinates therefore stand twice and must be changed together.
void FocusMarks(Machine& m) {
  _dialogitem check = ItemDef{.type = kCheckBox, .x = 20, .y = 290, .w = 60, .h = 14, .text = "Label"};
  Depth(m, 20, 290, 10, 10, 0, 1, 15);
  Label(m, 38, 296, "Label", true);
  Focus(m, &check, 1, 0, 0);

  _dialogitem radio = ItemDef{.type = kRadioButton, .x = 120, .y = 290, .w = 60, .h = 16, .text = "Radio"};
  RadioOff(m, 120, 290);
  Label(m, 138, 298, "Radio", false);
  Focus(m, &radio, 1, 0, 0);

  _dialogitem a = PushItemAt(220, 290, 60, 20, "OK");
  Button(m, &a, 0, 0);
  Focus(m, &a, 1, 0, 0);
  _dialogitem b = PushItemAt(320, 290, 60, 20, "OK");
  PushButton(m, &b, 0, 0);
  Focus(m, &b, 2, 0, 0);
  _dialogitem c = PushItemAt(420, 290, 60, 20, "OK");
  Button(m, &c, 0, 0);
  Focus(m, &c, 1, 0, 0);
  Focus(m, &c, 0, 0, 0);
}

// False when memory ran out for the saved region (nothing else needs any).
bool Paint(Machine& m) {
  // Fills all 640 x 480 pixels, so it has to come before the painters.
  m.gfx.setfillstyle(1, 7);
  m.gfx.bar(0, 0, 639, 479);
  Bevels(m);
  Glyphs(m);
  Buttons(m);
  Fields(m);
  FocusMarks(m);
  void* port = nullptr;
  // Reads back pixels that Bevels drew, so it must follow the painters. On failure the rest of the
  // screen is already painted, and nothing is put back.
  if (!copy_port(m, 20, 20, 60, 30, &port)) return false;
  copy_port_back(m, 400, 20, 1, 1, &port);
  return true;
}

// Memory running out ends the program as it ends the simulation: text mode
// and "Out of Memory" with the size asked for on standard output.
int OutOfMemory(Machine& m) {
  m.gfx.restorecrtmode();
  // The corners repeat the region Paint saves, 20 + 60 = 80 and 20 + 30 = 50; change both
  // together.
  std::printf("Out of Memory\n%u\n", m.gfx.imagesize(20, 20, 80, 50));
  std::fflush(stdout);
  return ExitCode(Status::done);
}

void EnterGraphics(Machine& m) {
  int driver = 9, mode = 2;
  m.gfx.initgraph(&driver, &mode, "");
}

}  // namespace

int main(int argc, char** argv) {
  InstallInterruptHandlers();
  auto app = cli::MakeApp(kProgram,
                          "Shows every painter of the interface toolkit on one light grey screen, in a "
                          "window (any key ends it) or, with --screenshot, written as PNG.");
  std::string screenshot;
  cli::AddOutputFile(*app, "--screenshot", screenshot, "Write the screen as PNG instead of opening a window");
  if (const Result<> parsed = cli::Parse(*app, argc, argv); !parsed) return cli::Say(*app, parsed.failure());

  if (!screenshot.empty()) {
    // Opened before anything is drawn, so a path that cannot be written is refused at once.
    auto opened = OutputFile::Open(screenshot);
    if (!opened) {
      return Tell(kProgram, CannotWrite(Named("the screenshot", screenshot), opened.failure().line, Status::refused));
    }
    std::unique_ptr<OutputFile> out = std::move(*opened);
    HeadlessBackend backend;
    Machine m(backend);
    EnterGraphics(m);
    if (!Paint(m)) return CannotWrite(kProgram, Named("the screenshot", screenshot), "out of memory");
    Result<> written = write_png(m.gfx.screen(), out->file());
    // Commit runs only after a whole PNG was written, and one result carries both steps, so the
    // reason reported is that of the first to fail.
    if (written) written = out->Commit();
    if (!written) return CannotWrite(kProgram, Named("the screenshot", screenshot), written.failure().line);
    return ExitCode(Status::done);
  }

  WindowOptions options;
  options.mode = PaceMode::dialog;
  WindowBackend backend(options);
  if (!backend.open_or_say(kProgram)) return ExitCode(Status::failed);
  Machine m(backend);
  EnterGraphics(m);
  if (!Paint(m)) return OutOfMemory(m);
  mouseHI(m);
  m.getch();
  m.gfx.restorecrtmode();
  // An interrupt ends the wait as a key does, so only this check tells the two apart in the exit
  // status.
  return Interrupted() ? InterruptStatus() : ExitCode(Status::done);
}
