// The targets' checks: the message's form, and the reader's work and memory
// counted through the call count and the sanitizer's allocation hooks.
#include "fuzz_check.h"

#include <sanitizer/allocator_interface.h>

#include <cstdio>
#include <cstdlib>

namespace quorblet::fuzz {

extern std::uint64_t calls;

namespace {

// Bytes held now, and the most held since the last reset.
std::int64_t live = 0, most = 0;

void OnMalloc(const volatile void*, std::size_t size) {
  live += static_cast<std::int64_t>(size);
  if (live > most) most = live;
}

void OnFree(const volatile void* p) {
  live -= static_cast<std::int64_t>(__sanitizer_get_allocated_size(const_cast<const void*>(p)));
}

const bool hooked = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;

// What a reading of a text cost: calls made, and the most bytes held over
// those held before it.
struct Cost {
  std::uint64_t calls = 0;
  std::int64_t bytes = 0;
};

Cost Measure(const std::string& text, const std::function<void(const std::string&)>& read) {
  const std::uint64_t calls_before = calls;
  const std::int64_t live_before = live;
  most = live;
  read(text);
  return {calls - calls_before, most - live_before};
}

// Ten times the input may cost this many times the work (a sort's log
// factor, a longer message), and a fixed allowance more: what a reader
// does once whatever its input (a table set up, a first allocation).
constexpr std::uint64_t kFactor = 40;
constexpr std::uint64_t kAllowedCalls = 1 << 20;
constexpr std::int64_t kAllowedBytes = 1 << 20;
// Every input from this long (a kept case of many changes), one in eight
// shorter ones; none longer than the most, whose ten times would be slow
// to read under the sanitizers.
constexpr std::size_t kAlwaysFrom = 16 << 10;
constexpr std::size_t kMostMeasured = 512 << 10;

}  // namespace

void Hold(bool what, std::string_view why, std::string_view about) {
  if (what) return;
  std::fprintf(stderr, "fuzz: does not hold: %.*s\n", static_cast<int>(why.size()), why.data());
  if (!about.empty()) {
    std::fprintf(stderr, "fuzz: about: %.*s\n", static_cast<int>(about.size() > 4000 ? 4000 : about.size()),
                 about.data());
  }
  std::abort();
}

void HoldRefusal(std::string_view message) {
  Hold(!message.empty(), "a refusal says why");
  Hold(message.find('\n') == std::string_view::npos, "a refusal is one line", message);
  Hold(message.size() <= kMostMessage, "a refusal is at most " + std::to_string(kMostMessage) + " bytes", message);
}

void HoldLinear(const std::string& one, const std::string& ten, const std::function<void(const std::string&)>& read) {
  std::uint32_t h = 2166136261u;  // FNV-1a of the input
  for (const char c : one) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  const bool sampled = one.size() >= kAlwaysFrom || h % 8 == 0;
  if (!sampled || one.size() > kMostMeasured || !hooked) return;
  const Cost a = Measure(one, read);
  const Cost b = Measure(ten, read);
  if (std::getenv("QUORBLET_FUZZ_COSTS")) {  // each reading's cost shown, to see how far from the bound
    std::fprintf(stderr,
                 "fuzz: once %zu bytes, %llu calls, %lld bytes held; "
                 "ten times %zu bytes, %llu calls, %lld bytes held\n",
                 one.size(), static_cast<unsigned long long>(a.calls), static_cast<long long>(a.bytes), ten.size(),
                 static_cast<unsigned long long>(b.calls), static_cast<long long>(b.bytes));
  }
  Hold(b.calls <= kFactor * a.calls + kAllowedCalls,
       "ten times the input took " + std::to_string(b.calls) + " calls, where once took " + std::to_string(a.calls));
  Hold(b.bytes <= static_cast<std::int64_t>(kFactor) * a.bytes + kAllowedBytes,
       "ten times the input held " + std::to_string(b.bytes) + " bytes, where once held " + std::to_string(a.bytes));
}

std::string TenTimesLines(const std::string& text, std::size_t keep) {
  std::size_t at = 0;
  for (std::size_t k = 0; k < keep && at < text.size(); ++k) {
    const std::size_t end = text.find('\n', at);
    at = end == std::string::npos ? text.size() : end + 1;
  }
  std::string body = text.substr(at);
  if (!body.empty() && body.back() != '\n') body += '\n';
  std::string out = text.substr(0, at);
  for (int i = 0; i < 10; ++i) out += body;
  return out;
}

std::string TenTimesChanges(const std::string& text) {
  const std::size_t from = text.find("[[");
  if (from == std::string::npos) return TenTimesLines(text);
  // The tables end where a table of one bracket starts a line ("[vary]").
  std::size_t to = from;
  while ((to = text.find("\n[", to)) != std::string::npos && text.compare(to, 3, "\n[[") == 0) ++to;
  to = to == std::string::npos ? text.size() : to + 1;
  std::string tables = text.substr(from, to - from);
  if (tables.back() != '\n') tables += '\n';
  std::string out = text.substr(0, from);
  for (int k = 0; k < 10; ++k) {
    std::size_t at = 0;
    while (at < tables.size()) {
      const std::size_t tick = tables.find("tick = ", at);
      if (tick == std::string::npos) {
        out.append(tables, at, std::string::npos);
        break;
      }
      std::size_t end = tick + 7;
      while (end < tables.size() && end < tick + 16 && tables[end] >= '0' && tables[end] <= '9') ++end;
      out.append(tables, at, end - at);
      if (end > tick + 7) out += std::to_string(k);
      at = end;
    }
  }
  return out + text.substr(to);
}

}  // namespace quorblet::fuzz
