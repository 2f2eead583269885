// A TOML text scanned as its parser would read it: a key's parts where a
// key stands (a line's start, after "{" or "," in an inline table, a
// header), lists and inline tables where a value stands, strings and
// comments passed over whole. A quote opens a string, and a bracket a list,
// only where a key's part or a value starts, as in any TOML: within a word
// that is not TOML ("7z\"", "2/o[\"") the parser reads on past them as
// part of the word, and so does the scan.
#include "run/toml_scan.h"

#include <vector>

namespace quorblet {

namespace {

class Scan {
 public:
  Scan(std::string_view text, int most) : t_(text), most_(most) {}

  std::optional<TomlFault> Run() {
    if (t_.substr(0, 3) == "\xEF\xBB\xBF") i_ = 3;  // a byte-order mark, which the parser passes over
    StartKey(header_);
    while (i_ < t_.size()) {
      const char c = t_[i_];
      if (c != ' ' && c != '\t' && c != '\r' && c != '"' && c != '\'' && c != '#') {
        // What may come next: a key's part or a value, or the rest of a word.
        // A list or an inline table starts one only where a value may start;
        // "=" and "." part a key, "," the items of a list or table.
        if (c == '\n') starts_ = open_.empty() || starts_;
        else if (c != '[' && c != '{') starts_ = c == ',' ? !open_.empty() : (c == '=' || c == '.') && key_;
      }
      if (static_cast<unsigned char>(c) >= 0x80) {
        return Fault(TomlFault::Kind::past_ascii);
      } else if (c == '\n') {
        Step();
        if (open_.empty()) StartKey(header_);
      } else if (c == '#') {
        while (i_ < t_.size() && t_[i_] != '\n') Step();
      } else if ((c == '"' || c == '\'') && starts_) {
        if (!SkipString(c)) return at_;
        starts_ = false;
      } else if (key_) {
        if (!Key(c)) return at_;
      } else if (!Value(c)) {
        return at_;
      }
    }
    return std::nullopt;
  }

 private:
  struct Open {
    char kind;  // '[' a list, '{' an inline table
    int depth;  // the depth of the value it is
  };

  void Step() {
    if (t_[i_] == '\n') {
      ++line_;
      column_ = 1;
    } else if ((static_cast<unsigned char>(t_[i_]) & 0xC0) != 0x80) {
      ++column_;  // a character's first byte
    }
    ++i_;
  }

  // The first part of a key whose table is base deep.
  void StartKey(int base) {
    key_ = true;
    depth_ = base + 1;
  }

  TomlFault Fault(TomlFault::Kind kind) const { return {kind, line_, column_}; }

  // One deeper at the character at hand; false when that is too deep.
  bool Deeper() {
    if (++depth_ <= most_) return true;
    at_ = Fault(TomlFault::Kind::too_deep);
    return false;
  }

  bool Key(char c) {
    if (depth_ > most_ && c != ' ' && c != '\t' && c != '\r') {
      at_ = Fault(TomlFault::Kind::too_deep);  // a key under a table nested as deep as can be
      return false;
    }
    if (c == '=') {
      key_ = false;
    } else if (c == '.') {
      if (!Deeper()) return false;
    } else if (c == '[' && open_.empty()) {
      return Header();
    } else if (c == '}' && !open_.empty()) {
      Close();
      return true;
    }
    Step();
    return true;
  }

  bool Value(char c) {
    if (c == '[' || c == '{') {
      open_.push_back({c, depth_});
      if (!Deeper()) return false;
      if (c == '{') StartKey(depth_);
    } else if ((c == ']' || c == '}') && !open_.empty()) {
      Close();
      return true;
    } else if (c == ',' && !open_.empty()) {
      if (open_.back().kind == '{') StartKey(open_.back().depth + 1);
      else depth_ = open_.back().depth + 1;
    }
    Step();
    return true;
  }

  void Close() {
    depth_ = open_.back().depth;
    open_.pop_back();
    key_ = false;
    Step();
  }

  // "[a.b]" or "[[a.b]]": the depth every key under it starts from.
  bool Header() {
    depth_ = 0;
    Step();
    if (i_ < t_.size() && t_[i_] == '[') {
      if (!Deeper()) return false;
      Step();
    }
    if (!Deeper()) return false;
    bool starts = true;
    while (i_ < t_.size() && t_[i_] != ']' && t_[i_] != '\n' && static_cast<unsigned char>(t_[i_]) < 0x80) {
      if ((t_[i_] == '"' || t_[i_] == '\'') && starts) {
        if (!SkipString(t_[i_])) return false;
        starts = false;
        continue;
      }
      if (t_[i_] != ' ' && t_[i_] != '\t') starts = t_[i_] == '.';
      if (t_[i_] == '.' && !Deeper()) return false;
      Step();
    }
    header_ = depth_;
    return true;
  }

  // A string from its opening quote to past its closing one: '...', "..."
  // (with escapes), or the same tripled over many lines. False at a
  // character past ASCII that follows a backslash in a """string""",
  // spaces and line ends between them (a line-ending backslash): the
  // parser's test for Unicode spaces runs past its end there too.
  bool SkipString(char quote) {
    const bool triple = t_.substr(i_, 3) == std::string_view(quote == '"' ? "\"\"\"" : "'''");
    const std::size_t n = triple ? 3 : 1;
    for (std::size_t k = 0; k < n; ++k) Step();
    while (i_ < t_.size()) {
      const char c = t_[i_];
      if (!triple && c == '\n') return true;
      if (c == '\\' && quote == '"') {
        Step();
        const auto space = [&] {
          return i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\r' || t_[i_] == '\n');
        };
        const bool line_end = triple && space();
        while (line_end && space()) Step();  // the line-ending backslash's spaces, then a character anew
        if (triple && i_ < t_.size() && static_cast<unsigned char>(t_[i_]) >= 0x80) {
          at_ = Fault(TomlFault::Kind::past_ascii_after_backslash);
          return false;
        }
        if (!line_end && i_ < t_.size()) Step();  // the character escaped
        continue;
      }
      if (c == quote && (!triple || (i_ + 2 < t_.size() && t_[i_ + 1] == quote && t_[i_ + 2] == quote))) {
        for (std::size_t k = 0; k < n; ++k) Step();
        return true;
      }
      Step();
    }
    return true;
  }

  std::string_view t_;
  int most_;
  std::size_t i_ = 0;
  std::int64_t line_ = 1, column_ = 1;
  bool key_ = true;
  bool starts_ = true;  // a key's part or a value may start here
  int depth_ = 0, header_ = 0;
  std::vector<Open> open_;
  TomlFault at_;
};

}  // namespace

std::optional<TomlFault> ScanToml(std::string_view text, int most) { return Scan(text, most).Run(); }

}  // namespace quorblet
