// Cases of the Philox generator that every build must give to the bit
// (x86-64, ARM64 under its emulator, WebAssembly under node): numpy's words
// and dice for a few keys (numpy.random.Philox(key=K).random_raw() and
// numpy.random.Generator(numpy.random.Philox(key=K)).random()), and digests
// of headings' cosines and sines and of whole runs under generator=philox.
#pragma once

#include <cstdint>
#include <cstring>

#include "sim/philox.h"
#include "sim/seam.h"
#include "sim/turn_sine.h"
#include "sim/world.h"

namespace quorblet::philox_cases {

struct NumpyCase {
  std::uint64_t key;
  struct {
    int at;  // the word's place in the stream, from 0
    std::uint64_t word;
  } words[8];
  double dice[3];  // the first three
};

inline constexpr NumpyCase kNumpy[] = {
    {0u,
     {{0, 213000021201967259u},
      {1, 4455796210202625458u},
      {3, 10411612076246414556u},
      {4, 9267267987884836803u},
      {15, 14025624420337632559u},
      {16, 5154560962582457178u},
      {17, 3139196008111428553u},
      {1000, 14269747252721182060u}},
     {0x1.7a5d3204726c0p-7, 0x1.eeb1585ce5460p-3, 0x1.c8667a55d9028p-4}},
    {1u,
     {{0, 5599841837815857887u},
      {1, 15655913098571550255u},
      {3, 573812481542357666u},
      {4, 16607021752199172844u},
      {15, 6772105247286353214u},
      {16, 5702136112529972612u},
      {17, 11386533545480267005u},
      {1000, 7406546818681373169u}},
     {0x1.36da89edd58a0p-2, 0x1.b289f407757c1p-1, 0x1.3fc3972bb8304p-3}},
    {4242u,
     {{0, 8559509028008003366u},
      {1, 17771543816815550413u},
      {3, 10930127493739219486u},
      {4, 5803549656172380956u},
      {15, 4115240160845420240u},
      {16, 13258292113992664712u},
      {17, 10571687019543098474u},
      {1000, 7073208420903784052u}},
     {0x1.db25f07168aa0p-2, 0x1.ed4269e32f293p-1, 0x1.b004951869708p-2}},
    {9223372036854775808u,
     {{0, 17362331033885484258u},
      {1, 9600455299303337028u},
      {3, 16822527101038055589u},
      {4, 5085938859454097696u},
      {15, 3817501546625094476u},
      {16, 9487680835331253291u},
      {17, 2109073590807274424u},
      {1000, 12815512892845359345u}},
     {0x1.e1e6c82be6f84p-1, 0x1.0a77567569fbdp-1, 0x1.69fa50b4e1b78p-1}},
    {18446744073709551615u,
     {{0, 4333907348786404347u},
      {1, 13232047798055274199u},
      {3, 13210516241684113150u},
      {4, 6459351264881900366u},
      {15, 6482988803661782485u},
      {16, 1077378146157916175u},
      {17, 6870479076461976920u},
      {1000, 7590352920964760999u}},
     {0x1.e1290e2c6ef2cp-3, 0x1.6f435abb5c260p-1, 0x1.a50baba7f4bfap-2}},
};

// FNV-1a over a value's eight bytes, low byte first.
inline std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  for (int b = 0; b < 8; ++b) h = (h ^ ((v >> (8 * b)) & 0xFF)) * 0x100000001B3u;
  return h;
}
inline std::uint64_t Bits(double d) {
  std::uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  return u;
}
inline constexpr std::uint64_t kStart = 0xCBF29CE484222325u;

// The cosines and sines of 200000 headings spread over the turn, and the
// quarters' own.
inline std::uint64_t HeadingsDigest() {
  std::uint64_t h = kStart;
  for (std::uint64_t k = 0; k < 200000; ++k) {
    const CosSin cs = TurnCosSin((k * 0x9E3779B97F4A7C15u) >> 11);
    h = Mix(Mix(h, Bits(cs.cos)), Bits(cs.sin));
  }
  return h;
}

// A run of the classic world's parameters under philox, to its end or
// ticks: every creature's position, heading, age and strength at the end.
inline std::uint64_t RunDigest(std::uint64_t seed, int ticks) {
  WorldDef def;
  def.generator = GeneratorKind::philox;
  World w(def, seed);
  NoSeam seam;
  Outcome o = Seed(w);
  while (o.running() && w.time < ticks) o = Tick(w, seam);
  std::uint64_t h = Mix(Mix(kStart, static_cast<std::uint64_t>(w.time)), static_cast<std::uint64_t>(w.G));
  for (int i = 0; i < w.G; ++i) {
    const _animal& a = *w.Greeks[i];
    h = Mix(Mix(Mix(h, Bits(a.x)), Bits(a.y)), Bits(a.direction));
    h = Mix(Mix(h, static_cast<std::uint64_t>(a.age)), Bits(a.strength));
  }
  return h;
}

inline constexpr std::uint64_t kHeadingsDigest = 0x2c84e3f2a7dd141bu;

inline constexpr struct {
  std::uint64_t seed;
  int ticks;
  std::uint64_t digest;
} kRuns[] = {
    {1, 9000, 0x46661d5106ca3a30u},
    {4242, 9000, 0xc0b37675ab366e09u},
    {18446744073709551615u, 9000, 0x5355b872361a37c5u},
};

}  // namespace quorblet::philox_cases
