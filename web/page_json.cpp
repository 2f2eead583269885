// The page's JSON writer.
#include "web/page_json.h"

#include <cmath>

#include "sim/world_def.h"

namespace quorblet {

// Only the quote, the backslash and bytes below 0x20 are escaped; all other bytes, UTF-8 sequences
// included, pass through unchanged.
std::string JsonString(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the test for control
    // characters below without this cast.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      out += "\\u00";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// A value right after its key takes no comma, and neither does one outside any container.
void JsonWriter::Comma() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (first_.empty()) return;
  if (!first_.back()) out_ += ',';
  first_.back() = false;
}

JsonWriter& JsonWriter::Open(char c) {
  Comma();
  out_ += c;
  // Pushed after Comma, which must still see the enclosing container's flag.
  first_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::Close(char c) {
  out_ += c;
  first_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view name) {
  Comma();
  out_ += JsonString(name);
  out_ += ':';
  after_key_ = true;
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
  Comma();
  out_ += JsonString(text);
  return *this;
}

JsonWriter& JsonWriter::Number(double v) {
  Comma();
  // The shortest decimal that reads back as exactly v is also JSON's.
  out_ += std::isfinite(v) ? FormatNumber(v) : std::string("null");
  return *this;
}

JsonWriter& JsonWriter::Int(std::int64_t v) {
  Comma();
  out_ += std::to_string(v);
  return *this;
}

JsonWriter& JsonWriter::Bool(bool b) {
  Comma();
  out_ += b ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Null() {
  Comma();
  out_ += "null";
  return *this;
}

}  // namespace quorblet
