// The pieces every program's command line is built from, so that each
// option is worded the same way everywhere. On CLI11.
//
//   auto app = cli::MakeApp("quorblet-batch", "Runs the world without a window.");
//   cli::SeedWords seed_words;
//   cli::AddSeed(*app, seed_words);
//   if (auto status = cli::Parse(*app, argc, argv)) return *status;
//   std::optional<std::uint64_t> seed;
//   if (auto status = cli::ReadSeeds(*app, def, seed_words, &seed, nullptr)) return *status;
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/world_def.h"

namespace quorblet::cli {

// Exit status after a bad command line.
inline constexpr int kUsageError = 2;

// The program's parser with -h/--help and --version ("PROGRAM VERSION").
std::unique_ptr<CLI::App> MakeApp(const std::string& program, const std::string& description);

// The project's version, as --version prints it.
const char* Version();
// The build: "1.0.0, commit 3e53f2a1b2c3, g++ 12.2.0, Linux x86_64" (the
// commit "unknown" when built outside a git checkout).
std::string BuildIdentity();

// Parses the command line. Nothing when the program should go on; else the
// status to exit with: 0 after --help (usage on standard output) or
// --version, kUsageError after a bad option (one line on standard error
// naming the option and what it accepts).
std::optional<int> Parse(CLI::App& app, int argc, const char* const* argv);

// A bad value or combination found after parsing: the same one line on
// standard error; returns kUsageError.
int Refuse(const CLI::App& app, const std::string& message);

// --seed N and --seeds LIST as given: their words are read once the world
// is known (ReadSeeds), for the seeds its generator takes (the classic
// generator's 0 to 65535, Philox's 64-bit ones).
struct SeedWords {
  std::optional<std::string> seed, seeds;
};
// --seed N.
CLI::Option* AddSeed(CLI::App& app, SeedWords& words);
// --seeds LIST: A-B, all, or a comma list of seeds and ranges.
CLI::Option* AddSeedList(CLI::App& app, SeedWords& words);
// The seed and the seed list given, read for the world def (seeds may be
// null when the program takes no --seeds): nothing when they hold, else the
// status after the one line "--seed must be ..., not 'TEXT'".
std::optional<int> ReadSeeds(const CLI::App& app, const WorldDef& def, const SeedWords& words,
                             std::optional<std::uint64_t>* seed,
                             std::optional<std::vector<std::uint64_t>>* seeds);
// FLAG N: a whole number from low to high.
CLI::Option* AddWhole(CLI::App& app, const std::string& flag, std::int64_t& value, std::int64_t low,
                      std::int64_t high, const std::string& help);
// FLAG FILE: an output file's name (not empty).
CLI::Option* AddOutputFile(CLI::App& app, const std::string& flag, std::string& target,
                           const std::string& help);

// A value that failed its check: the message is the whole line after the
// program's name.
class BadValue : public CLI::ParseError {
 public:
  explicit BadValue(const std::string& message)
      : CLI::ParseError("BadValue", message, CLI::ExitCodes::ValidationError) {}
};

}  // namespace quorblet::cli
