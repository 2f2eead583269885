// The page's messages as JSON: every answer and state the program gives the
// page's script is written here, its strings escaped once, its numbers in
// the shortest form that reads back as exactly them (the script reads them
// with JSON.parse).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorblet {

class JsonWriter {
 public:
  // Containers: each Key of an object is followed by exactly one value.
  JsonWriter& BeginObject() { return Open('{'); }
  JsonWriter& EndObject() { return Close('}'); }
  JsonWriter& BeginArray() { return Open('['); }
  JsonWriter& EndArray() { return Close(']'); }
  JsonWriter& Key(std::string_view name);

  JsonWriter& String(std::string_view text);
  JsonWriter& Number(double v);  // null when not finite
  JsonWriter& Int(std::int64_t v);
  JsonWriter& Bool(bool b);
  JsonWriter& Null();

  // Key and value in one.
  template <class T>
  JsonWriter& Field(std::string_view name, const T& value) {
    Key(name);
    return Value(value);
  }
  JsonWriter& Value(std::string_view v) { return String(v); }
  JsonWriter& Value(const std::string& v) { return String(v); }
  JsonWriter& Value(const char* v) { return String(v); }
  JsonWriter& Value(bool v) { return Bool(v); }
  JsonWriter& Value(int v) { return Int(v); }
  JsonWriter& Value(std::int64_t v) { return Int(v); }
  JsonWriter& Value(double v) { return Number(v); }

  const std::string& text() const { return out_; }

 private:
  JsonWriter& Open(char c);
  JsonWriter& Close(char c);
  void Comma();  // before a value or key, when one came before it at this level
  std::string out_;
  std::vector<bool> first_;  // per open container: nothing in it yet
  bool after_key_ = false;
};

// text as a JSON string, quotes included.
std::string JsonString(std::string_view text);

}  // namespace quorblet
