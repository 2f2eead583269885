// The browser's page through the functions of page_library.js.
#include "platform/web/browser_page.h"

#include <dirent.h>
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
void quorblet_page_put(const std::uint8_t* rgba, int x, int y, int w, int h);
void quorblet_page_title(const char* title);
void quorblet_page_next_frame();
void quorblet_page_download(const char* path, const char* name);
int quorblet_page_folder_empty(const char* path);
}

namespace quorblet {

double BrowserPage::now_ms() { return emscripten_get_now(); }

void BrowserPage::put(const std::uint8_t* rgba, int x, int y, int w, int h) { quorblet_page_put(rgba, x, y, w, h); }

void BrowserPage::set_title(const std::string& title) { quorblet_page_title(title.c_str()); }

void BrowserPage::next_frame() {
  offer_downloads();  // a file saved from a dialog goes while it is still open
  quorblet_page_next_frame();
}

void BrowserPage::offer_downloads() {
  // Looked at every frame, and nearly always empty: asked of the page's
  // file system in one call before the folder is read entry by entry.
  if (quorblet_page_folder_empty(downloads_.c_str()) != 0) return;
  DIR* folder = opendir(downloads_.c_str());
  if (folder == nullptr) return;
  while (const dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    if (name.empty() || name[0] == '.') continue;
    const std::string path = downloads_ + "/" + name;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    quorblet_page_download(path.c_str(), name.c_str());
    unlink(path.c_str());
  }
  closedir(folder);
}

}  // namespace quorblet
