// Where a save's message says the file went: its name and folder, or the
// words of a folder the user knows by another name.
#include <gtest/gtest.h>

#include "explore/save_screen.h"

namespace quorblet {
namespace {

TEST(InFolder, NamesTheFolderOrTheWordsItIsKnownBy) {
  const struct {
    const char* path;
    const char* said;
  } cases[] = {
      {"/downloads/quorblet-4242-1800.png", "quorblet-4242-1800.png to the browser's downloads"},
      {"/downloads/sub/a.gif", "a.gif in /downloads/sub"},
      {"/downloads-2/a.gif", "a.gif in /downloads-2"},
      {"/a.toml", "a.toml in /"},
  };
  EXPECT_EQ(InFolder("/downloads/a.png"), "a.png in /downloads");
  NameFolder("/downloads", "to the browser's downloads");
  for (const auto& c : cases) EXPECT_EQ(InFolder(c.path), c.said) << c.path;
  NameFolder("", "");  // as the other tests have it
}

}  // namespace
}  // namespace quorblet
