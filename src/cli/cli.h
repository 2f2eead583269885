// The pieces every program's command line is built from, so that each
// option is worded the same way everywhere. On CLI11.
//
//   auto app = cli::MakeApp("quorblet-batch", "Runs the world without a window.");
//   std::optional<std::uint16_t> seed;
//   cli::AddSeed(*app, seed);
//   if (auto status = cli::Parse(*app, argc, argv)) return *status;
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

// --seed N, 0 to 65535.
CLI::Option* AddSeed(CLI::App& app, std::optional<std::uint16_t>& seed);
// --seeds LIST: A-B, all, or a comma list of seeds and ranges.
CLI::Option* AddSeedList(CLI::App& app, std::optional<std::vector<std::uint16_t>>& seeds);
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
