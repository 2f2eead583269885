// Escaping and cutting user text for messages.
#include "words/quote.h"

#include <cstdio>

namespace quorblet {

// Quote wraps Shown, which cuts the raw text before Printable escapes it, so the limit counts
// input bytes and the result can be longer.
std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, UTF-8 bytes are negative and would be escaped without this conversion.
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u != 0x7f) {
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", u);
      out += hex;
    }
  }
  return out;
}

std::string Shown(std::string_view text) {
  if (text.size() <= kShownBytes) return Printable(text);
  // Cut before a character, never inside a UTF-8 sequence.
  std::size_t cut = kShownBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  // A three-byte character at bytes 199 to 201 moves the cut from 200 to 199.
  return Printable(text.substr(0, cut)) + "...(" + std::to_string(text.size()) + " bytes)";
}

std::string Quote(std::string_view text) { return "'" + Shown(text) + "'"; }

}  // namespace quorblet
