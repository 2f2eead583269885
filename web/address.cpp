// The page's address: its keys and values, checked and worded as the
// programs' options are.
#include "web/address.h"

#include "sim/world_def.h"
#include "words/numbers.h"
#include "words/quote.h"
#include "words/seeds.h"
#include "words/setting.h"

namespace quorblet {

namespace {

// Gives 0 to 15, or -1 for any other character, so DecodeComponent can test both digits before it
// joins them.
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
      // The size test comes first, so neither digit is read past the end: "%4" at the end of the
      // text stays as it is.
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      // "%41" gives 4 * 16 + 1 = 65, the letter A. Each escape makes one byte, so a UTF-8
      // character may take several.
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      // Passes the two digits; the loop's own step passes the "%". The byte made is not decoded
      // again: "%2541" ends as "%41".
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
    // A plain char may be signed: a byte from 0x80 up would then be negative and c >> 4 would
    // index before kHex.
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
  std::vector<std::pair<std::string, std::string>> items;
  std::size_t at = !query.empty() && query[0] == '?' ? 1 : 0;
  // The last item leaves at one past the size, which ends the loop; an empty query or a trailing
  // "&" gives an empty item, skipped below.
  while (at <= query.size()) {
    std::size_t amp = query.find('&', at);
    if (amp == std::string::npos) amp = query.size();
    const std::string item = query.substr(at, amp - at);
    at = amp + 1;
    if (item.empty()) continue;
    // Split at the first "=" and before decoding, so a value may hold a further "=", or "&"
    // written as "%26". A key without "=" gets an empty value.
    const std::size_t eq = item.find('=');
    items.emplace_back(DecodeComponent(item.substr(0, eq)),
                       eq == std::string::npos ? "" : DecodeComponent(item.substr(eq + 1)));
  }
  // The seeds the address's generator takes (WorldOfAddress checks the
  // seed again against the world it makes in the end).
  WorldDef generator;
  // A pass of its own, since the seed may stand before the generator in the address and its range
  // depends on it. A bad generator is passed over here.
  for (const auto& [key, value] : items) {
    if (key != "generator") continue;
    if (const Result<Setting> s = ReadSetting(key, value)) Apply(generator, *s);
  }
  const std::uint64_t last = LastSeed(generator);
  for (const auto& [key, value] : items) {
    if (key == "seed") {
      // Of repeated seeds the last counts, even a bad one, which clears a good one before it.
      a.seed = ParseSeed(value, last);
      if (!a.seed) {
        a.problems.push_back(MustBe("seed", SeedTakesUpTo(last), value) + " (a seed of the page's own instead)");
      }
    } else if (key == "pace") {
      a.pace = ParsePace(value, kPageMostTicksPerSecond);
      if (!a.pace) {
        a.problems.push_back(MustBe("pace", PaceTakes(kPageMostTicksPerSecond), value) + " (60 ticks/s instead)");
      }
    } else if (key == "until") {
      const auto t = ParseWhole(value, 0, kMostTicks);
      if (t) {
        a.until = static_cast<std::int32_t>(*t);
      } else {
        // Clears an earlier good until, as the assignments above do for seed and pace.
        a.until.reset();
        a.problems.push_back(MustBe("until", "a whole number of ticks from 0 to " + std::to_string(kMostTicks), value) +
                             " (no stop instead)");
      }
    } else {
      // The generator lands here too, though it was read above, so AddressQuery writes it back.
      a.world.emplace_back(key, value);
    }
  }
  return a;
}

std::string AddressQuery(std::uint64_t seed, const PageAddress& address) {
  std::string q = "seed=" + std::to_string(seed);
  if (address.pace) q += "&pace=" + PaceText(*address.pace);
  if (address.until) q += "&until=" + std::to_string(*address.until);
  for (const auto& [key, value] : address.world) q += QueryItem(key, value);
  return q;
}

std::string QueryItem(std::string_view key, std::string_view value_at) {
  // Split first, or EncodeComponent would turn the "@" before the tick into "%40".
  const ValueAt v = SplitTick(value_at);
  std::string item = "&" + EncodeComponent(std::string(key)) + "=" + EncodeComponent(std::string(v.value));
  if (v.tick) item += "@" + EncodeComponent(std::string(*v.tick));
  return item;
}

}  // namespace quorblet
