// The inspector's items: a ridge round the lines of text, one label a line,
// and the OK button.
#include "explore/inspector.h"

#include <vector>

namespace quorblet {

namespace {

constexpr int kLineHeight = 11;
constexpr int kTextTop = 14;
constexpr int kButtonW = 60, kButtonH = 20;

}  // namespace

DialogBox InspectorBox(int lines) {
  // 202 pixels wide: the grey left of the arena's frame (which begins at 208).
  return DialogBox{2, 8, 202, kTextTop + lines * kLineHeight + 14 + kButtonH + 10};
}

bool Inspect(DisplaySeam& seam, const CreatureView& view) {
  const std::vector<std::string> lines = ViewLines(view);
  const int n = static_cast<int>(lines.size());
  const DialogBox box = InspectorBox(n);
  std::vector<_dialogitem> items;
  items.reserve(n + 2);
  items.emplace_back(
      ItemDef{.type = kRidge, .x = 6, .y = 6, .w = box.w - 12, .h = kTextTop + n * kLineHeight, .style = 1});
  for (int i = 0; i < n; ++i) {
    // The first line names the slot, in blue; the rest in black.
    items.emplace_back(ItemDef{.type = kLabel,
                               .x = 12,
                               .y = kTextTop + i * kLineHeight - 2,
                               .style = i == 0 ? 1 : 0,
                               .text = lines[i].c_str()});
  }
  items.emplace_back(ItemDef{.type = kPushButton,
                             .x = (box.w - kButtonW) / 2,
                             .y = box.h - kButtonH - 8,
                             .w = kButtonW,
                             .h = kButtonH,
                             .text = "OK"});
  std::vector<DialogItem> list;
  for (_dialogitem& item : items) list.push_back(&item);
  return ShowDialog(seam, box, list.data(), static_cast<int>(list.size())) != kDialogOutOfMemory;
}

}  // namespace quorblet
