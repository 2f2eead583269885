// The worlds the run tests share: a definition made from settings, and a
// named case of a definition, a seed and the ticks to run it for.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "common/said.h"
#include "sim/world_def.h"

namespace quorblet {

// The classic world with each (name, value) set, each of them taken.
inline WorldDef Def(const std::vector<std::pair<const char*, const char*>>& sets) {
  WorldDef d;
  for (const auto& [name, value] : sets) EXPECT_EQ(Said(Set(d, name, value)), "") << name << "=" << value;
  return d;
}

struct Case {
  const char* what;
  WorldDef def;
  std::uint64_t seed;
  std::int32_t ticks;
};

}  // namespace quorblet
