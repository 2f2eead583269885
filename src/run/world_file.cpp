// Reading and writing world files with toml++.
#include "run/world_file.h"

#include "output/read_file.h"
#include "run/toml_scan.h"
#include "words/quote.h"
#include "words/seeds.h"
#include "words/setting.h"

namespace quorblet {

namespace {

std::string At(const std::string& where, const toml::source_region& at) {
  return where + " line " + std::to_string(at.begin.line) + " column " + std::to_string(at.begin.column) + ": ";
}

// A node's value as the text a setting would give it.
std::string ValueText(const toml::node& node) {
  // value_exact takes a node only as its own type, so 3.0 is not read here as an integer. Strings
  // get quotes, which tells "5" from 5 in a refusal.
  if (const auto i = node.value_exact<std::int64_t>()) return std::to_string(*i);
  if (const auto d = node.value_exact<double>()) return FormatNumber(*d);
  if (const auto b = node.value_exact<bool>()) return *b ? "true" : "false";
  if (const auto t = node.value_exact<std::string>()) return "\"" + *t + "\"";
  return "(a " + std::string(node.is_table() ? "table" : node.is_array() ? "list" : "date or time") + ")";
}

bool Skipped(const std::string& skip, std::string_view key) {
  // The list is cut at its commas and whole names compared, with no trimming: "a,b" skips a and b
  // but not ab, and a space after a comma would count as part of the name. An empty list skips
  // nothing.
  std::string_view rest = skip;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    if (rest.substr(0, comma) == key) return true;
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
  }
  return false;
}

// One parameter of the file, at the start or as a change at tick.
Result<> SetFrom(const std::string& where, std::string_view key, const toml::node& node, std::int32_t tick,
                 WorldDef* def) {
  Result<> set;
  // A number for a known parameter goes to SetValue as a double, without a trip through text;
  // under an unknown name it goes to Set, as text.
  if (node.is_number()) {
    const double v = node.is_integer() ? static_cast<double>(*node.value<std::int64_t>()) : *node.value<double>();
    const std::optional<Param> p = FindParam(key);
    set = p ? SetValue(*def, *p, v, tick) : Set(*def, key, FormatNumber(v), tick);
  } else if (const std::optional<Param> p = FindParam(key); p && !Info(*p).names.empty() && node.is_string()) {
    set = Set(*def, key, *node.value<std::string>(), tick);
  } else {
    set = Set(*def, key, ValueText(node), tick);
  }
  // Set and SetValue know nothing of the file, so the place is put before their refusal here, once
  // for all three ways.
  if (set) return set;
  return Refused(At(where, node.source()) + set.failure().line);
}

Result<> ReadChanges(const std::string& where, const toml::node& node, WorldDef* def) {
  const toml::array* list = node.as_array();
  // This check is what lets the loop below dereference as_table() for each entry without testing
  // it.
  if (list == nullptr || !list->is_array_of_tables()) {
    return Refused(At(where, node.source()) + "change must be [[change]] tables, each with tick = T");
  }
  WorldDef one;
  std::vector<WorldChange> read;
  for (const toml::node& entry : *list) {
    const toml::table& change = *entry.as_table();
    const toml::node* tick = change.get("tick");
    // Only a TOML integer counts as a tick: 5.0 or "5" leaves t empty and is refused just like a
    // missing tick, though then the message points at the value rather than at the whole table.
    const std::optional<std::int64_t> t = tick ? tick->value_exact<std::int64_t>() : std::nullopt;
    const std::optional<std::int32_t> at = t ? ChangeTickOf(*t) : std::nullopt;
    if (!at) {
      return Refused(At(where, tick ? tick->source() : change.source()) + "a [[change]] takes tick = T, " +
                     std::string(kChangeTickTakes));
    }
    // The tick is itself one of the table's keys, so a size of 1 means a tick and nothing to
    // change.
    if (change.size() < 2) {
      return Refused(At(where, change.source()) +
                     "a [[change]] changes something: tick = T and at least one NAME = VALUE");
    }
    for (const auto& [key, value] : change) {
      if (key.str() == "tick") continue;
      // Checked on a definition of its own, the changes put in all at once.
      if (Result<> set = SetFrom(where, key.str(), value, *at, &one); !set) return set;
      // The list of one is emptied after each setting, so its front is the change just made and
      // not an earlier one. A [[change]] with a tick and two parameters thus adds two entries to
      // read, both at that tick.
      read.push_back(one.changes.front());
      one.changes.clear();
    }
  }
  // Reached only when every entry was accepted; a refusal above returns with def's changes
  // untouched.
  InsertChanges(def->changes, std::move(read));
  return {};
}

}  // namespace

Result<> ReadWorldTable(const toml::table& table, const std::string& where, WorldFile* file, const std::string& skip) {
  // The table is read into a copy of what file already holds, so keys it lacks keep their earlier
  // values. Any refusal returns before the copy is moved back, which leaves file as it was.
  WorldFile read = *file;
  const toml::node* seed = nullptr;
  for (const auto& [key, value] : table) {
    const std::string_view name = key.str();
    if (Skipped(skip, name)) continue;
    if (name == "change") {
      if (Result<> changes = ReadChanges(where, value, &read.world); !changes) return changes;
    } else if (name == "seed") {
      seed = &value;  // read against the file's world, once that is whole
    } else if (Result<> set = SetFrom(where, name, value, 0, &read.world); !set) {
      return set;
    }
  }
  if (seed) {
    // An integer, or (past TOML's integers) a string of digits.
    const std::uint64_t last = LastSeed(read.world);
    const std::optional<std::int64_t> number = seed->value_exact<std::int64_t>();
    const std::optional<std::string> digits = seed->value_exact<std::string>();
    // A string is accepted only when the world's last seed is kLastWideSeed; in any other world
    // even "7" is refused, while a plain 7 goes through SeedOf.
    const std::optional<std::uint64_t> s = number                            ? SeedOf(*number, last)
                                           : digits && last == kLastWideSeed ? ParseSeed(*digits, last)
                                                                             : std::nullopt;
    if (!s) return Refused(At(where, seed->source()) + SeedRefusal(read.world, ValueText(*seed)));
    read.seed = *s;
  }
  read.from = where;
  *file = std::move(read);
  return {};
}

Result<std::string> ReadWholeFile(const std::string& path, const std::string& where) {
  const std::string too_big = kMostWorldFileWords + std::string(", the most a world or experiment file may hold");
  // The call with four arguments is another overload, which holds the size limit; this one adds
  // what was being read to its refusal.
  Result<std::string> text = ReadWholeFile(path, kMostWorldFileBytes, too_big, Source::any);
  if (!text) return Refused("cannot read " + where + ": " + text.failure().line);
  return text;
}

Result<toml::table> ParseToml(const std::string& text, const std::string& path, const std::string& where) {
  // The scan has to come before toml::parse: text nested too deep could use up the stack inside
  // the parser, where no error could be returned any more.
  if (const std::optional<TomlFault> fault = ScanToml(text)) {
    return Refused(where + " line " + std::to_string(fault->line) + " column " + std::to_string(fault->column) + ": " +
                   (fault->kind == TomlFault::Kind::too_deep
                        ? "keys, tables and lists nested more than " + std::to_string(kMostTomlDepth) + " deep"
                    : fault->kind == TomlFault::Kind::past_ascii
                        ? std::string("not TOML: a character past ASCII outside a string or comment")
                        : std::string("a character past ASCII after a backslash in a multi-line string is not read")));
  }
  // The parser's words show the character it saw as it is: a newline or a
  // control character is escaped, so that the message stays one line.
#if TOML_EXCEPTIONS
  try {
    // Both branches give the same refusal, place first and then the escaped description; only the
    // way the parser reports an error differs.
    return toml::parse(text, path);
  } catch (const toml::parse_error& e) {
    return Refused(At(where, e.source()) + "not TOML: " + Shown(e.description()));
  }
#else
  // Built without exceptions (the page's reader): the parse's result says.
  toml::parse_result result = toml::parse(text, path);
  if (!result) return Refused(At(where, result.error().source()) + "not TOML: " + Shown(result.error().description()));
  return std::move(result).table();
#endif
}

Result<> ReadWorldText(const std::string& text, const std::string& path, WorldFile* file) {
  const std::string where = "world file " + Quote(path);
  const Result<toml::table> table = ParseToml(text, path, where);
  // A failed parse returns here, before ReadWorldTable is given file, so bad TOML changes nothing
  // in it.
  if (!table) return table.failure();
  return ReadWorldTable(*table, where, file);
}

Result<> ReadWorldFile(const std::string& path, WorldFile* file) {
  // The path is quoted into the name used for read errors, and ReadWorldText builds the same name
  // again for errors in the text, so both kinds of refusal call the file alike.
  const Result<std::string> text = ReadWholeFile(path, "world file " + Quote(path));
  if (!text) return text.failure();
  return ReadWorldText(*text, path, file);
}

}  // namespace quorblet
