// The pieces every program's command line is built from, so that each
// option is worded the same way everywhere. On CLI11.
//
//   auto app = cli::MakeApp("quorblet-batch", "Runs the world without a window.");
//   cli::SeedWords seed_words;
//   cli::AddSeed(*app, seed_words);
//   if (Result<> parsed = cli::Parse(*app, argc, argv); !parsed)
//     return cli::Say(*app, parsed.failure());        // "quorblet-batch: LINE", its status
//   std::optional<std::uint64_t> seed;
//   if (Result<> read = cli::ReadSeeds(def, seed_words, &seed, nullptr); !read)
//     return cli::Say(*app, read.failure());
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/world_def.h"
#include "words/result.h"

namespace quorblet::cli {

// The program's parser with -h/--help and --version ("PROGRAM VERSION").
std::unique_ptr<CLI::App> MakeApp(const std::string& program, const std::string& description);

// The project's version, as --version prints it.
const char* Version();
// The build: "1.0.0, commit 3e53f2a1b2c3, g++ 12.2.0, Linux x86_64" (the
// commit "unknown" when built outside a git checkout).
std::string BuildIdentity();

// Parses the command line: it worked when the program should go on. Else
// after --help (usage on standard output) or --version a Failure said
// already (no line, Status::done, or the write's failure), and after a bad
// option the refusal naming the option and what it accepts.
Result<> Parse(CLI::App& app, int argc, const char* const* argv);

// The failure's line on standard error after the program's name (nothing
// when it was said already); returns its exit status.
int Say(const CLI::App& app, const Failure& failure);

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
// null when the program takes no --seeds): it worked when they hold, else
// the refusal "--seed must be ..., not 'TEXT'".
Result<> ReadSeeds(const WorldDef& def, const SeedWords& words, std::optional<std::uint64_t>* seed,
                   std::optional<std::vector<std::uint64_t>>* seeds);
// FLAG N: a whole number from low to high.
CLI::Option* AddWhole(CLI::App& app, const std::string& flag, std::int64_t& value, std::int64_t low, std::int64_t high,
                      const std::string& help);
// FLAG FILE: an output file's name (not empty).
CLI::Option* AddOutputFile(CLI::App& app, const std::string& flag, std::string& target, const std::string& help);

// A value that failed its check: the message is the whole line after the
// program's name.
class BadValue : public CLI::ParseError {
 public:
  explicit BadValue(const std::string& message)
      : CLI::ParseError("BadValue", message, CLI::ExitCodes::ValidationError) {}
};

}  // namespace quorblet::cli
