// The page's reader of world files, a small program of its own that the page
// loads when a user opens a world: the batch runner's reader (toml++, the
// same checks and messages), whose answer the page hands to the program as
// the world's settings. Kept apart so that the page itself stays small.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "run/world_file.h"
#include "web/page_json.h"
#include "words/quote.h"

extern "C" {

// The world file called name, whose text is text: {"kind": "said", "settings":
// ["name=value", "name=value@tick", ...], "seed": N or null}, or {"kind":
// "refused", "text": why}; in memory the caller frees.
EMSCRIPTEN_KEEPALIVE char* quorblet_read_world(const char* name, const char* text) {
  using namespace quorblet;
  WorldFile file;
  Result<> read = ReadWorldText(text, name, &file);
  if (read) {
    if (Result<> checked = CheckWorld(file.world); !checked) {
      read = Refused("world file " + Quote(name) + ": " + checked.failure().line);
    }
  }
  const std::string error = read ? std::string() : read.failure().line;
  JsonWriter json;
  json.BeginObject().Field("kind", error.empty() ? "said" : "refused").Field("text", error);
  json.Key("settings").BeginArray();
  for (const std::string& setting : Settings(file.world)) json.String(setting);
  json.EndArray().Key("seed");
  if (file.seed) {
    json.Int(*file.seed);
  } else {
    json.Null();
  }
  const std::string& out = json.EndObject().text();
  char* given = static_cast<char*>(std::malloc(out.size() + 1));
  if (given != nullptr) std::memcpy(given, out.c_str(), out.size() + 1);
  return given;
}

}  // extern "C"
