// The page's address: its keys and values, checked and worded as the
// programs' options are.
#include "web/address.h"

#include <charconv>
#include <limits>

namespace quorblet {

namespace {

// A whole number from low to high written in digits only, as the programs'
// options take them.
std::optional<std::int64_t> Whole(const std::string& text, std::int64_t low, std::int64_t high) {
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  std::int64_t value = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

std::optional<Pace> PaceOf(const std::string& text) {
  if (text == "paused") return Pace::Paused();
  if (text == "max") return Pace::FlatOut();
  const auto rate = Whole(text, 1, kPageMostTicksPerSecond);
  if (!rate) return std::nullopt;
  return Pace::PerSecond(static_cast<int>(*rate));
}

std::string PaceText(Pace pace) {
  switch (pace.kind) {
    case Pace::Kind::paused: return "paused";
    case Pace::Kind::flat_out: return "max";
    case Pace::Kind::rate: break;
  }
  return std::to_string(pace.rate);
}

// A value as a message quotes it: control characters (a NUL from "%00"
// would end the page's line there) written as \xNN.
std::string Quoted(const std::string& value) {
  std::string out = "'";
  for (const char c : value) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  return out + "'";
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string DecodeComponent(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string EncodeComponent(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

PageAddress ParseAddress(const std::string& query) {
  PageAddress a;
  std::size_t at = !query.empty() && query[0] == '?' ? 1 : 0;
  while (at <= query.size()) {
    std::size_t amp = query.find('&', at);
    if (amp == std::string::npos) amp = query.size();
    const std::string item = query.substr(at, amp - at);
    at = amp + 1;
    if (item.empty()) continue;
    const std::size_t eq = item.find('=');
    const std::string key = DecodeComponent(item.substr(0, eq));
    const std::string value = eq == std::string::npos ? "" : DecodeComponent(item.substr(eq + 1));
    const std::string quoted = Quoted(value);
    if (key == "seed") {
      const auto n = Whole(value, 0, 65535);
      if (n) {
        a.seed = static_cast<std::uint16_t>(*n);
      } else {
        a.seed.reset();
        a.problems.push_back("seed must be a whole number from 0 to 65535, not " + quoted +
                             " (a seed of the page's own instead)");
      }
    } else if (key == "pace") {
      const auto p = PaceOf(value);
      if (p) {
        a.pace = p;
      } else {
        a.pace.reset();
        a.problems.push_back("pace must be paused, max, or a whole number of ticks a second from 1 to " +
                             std::to_string(kPageMostTicksPerSecond) + ", not " + quoted + " (60 ticks/s instead)");
      }
    } else if (key == "until") {
      const auto t = Whole(value, 0, std::numeric_limits<std::int32_t>::max());
      if (t) {
        a.until = static_cast<std::int32_t>(*t);
      } else {
        a.until.reset();
        a.problems.push_back("until must be a whole number of ticks from 0 to " +
                             std::to_string(std::numeric_limits<std::int32_t>::max()) + ", not " + quoted +
                             " (no stop instead)");
      }
    } else {
      a.world.emplace_back(key, value);
    }
  }
  return a;
}

std::string AddressQuery(std::uint16_t seed, const PageAddress& address) {
  std::string q = "seed=" + std::to_string(seed);
  if (address.pace) q += "&pace=" + PaceText(*address.pace);
  if (address.until) q += "&until=" + std::to_string(*address.until);
  for (const auto& [key, value] : address.world) q += "&" + EncodeComponent(key) + "=" + EncodeComponent(value);
  return q;
}

}  // namespace quorblet
