// The shared parser: usage and version, one-line errors, and the options
// that more than one program takes.
#include "cli/cli.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "output/report.h"
#include "words/numbers.h"
#include "words/seeds.h"

namespace quorblet::cli {

namespace {

// --help's or --version's text on standard output, a stop said already
// (Status::done) once it is out, else the failed write. A text longer than
// the stream's buffer fails while it is put, so the reason is taken there.
Failure Print(const std::string& text) {
  errno = 0;
  std::fputs(text.c_str(), stdout);
  // Saved at once, because finishing the stream may change errno. A short text only sits in the
  // buffer here, and its failure shows up in FinishStandardOutput.
  const int put = std::ferror(stdout) ? errno : 0;
  const Result<> finished = FinishStandardOutput();
  if (finished) return {"", Status::done};
  return CannotWrite("standard output", put != 0 ? std::strerror(put) : finished.failure().line);
}

}  // namespace

const char* Version() { return QUORBLET_VERSION; }

// The program name given here is also what Say later puts before each error line.
std::unique_ptr<CLI::App> MakeApp(const std::string& program, const std::string& description) {
  auto app = std::make_unique<CLI::App>(description, program);
  app->set_version_flag("--version", program + " " + Version(), "Print the program's name and version and exit");
  app->set_help_flag("-h,--help", "Print this usage and exit");
  app->get_formatter()->column_width(30);
  return app;
}

// CLI11 reports help, version and errors alike by throwing; each handler turns one kind into a
// Result. The ParseError handler must stay last, since the other types derive from it and would be
// caught there first.
Result<> Parse(CLI::App& app, int argc, const char* const* argv) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return Print(app.help());
  } catch (const CLI::CallForVersion& e) {
    // Print writes its text as it stands, so the newline is added here.
    return Print(std::string(e.what()) + "\n");
  } catch (const BadValue& e) {
    // The message is already a complete line, so no pointer to --help is added.
    return Refused(e.what());
  } catch (const CLI::ExtrasError& e) {
    std::string extras;
    // Joins all the leftover words with spaces, so two stray words are named in one refusal; the
    // exception's own text serves if none are left.
    for (const std::string& arg : app.remaining()) extras += (extras.empty() ? "" : " ") + arg;
    return Refused("unknown argument: " + Shown(extras.empty() ? std::string(e.what()) : extras) + " (see --help)");
  } catch (const CLI::ArgumentMismatch& e) {
    // "--seed: 1 required N missing" and the like: said plainly.
    const std::string what = e.what();
    // The option's name is what stands before the colon: "--seed: 1 required N missing" gives
    // "--seed". The tests below match CLI11's English wording, and a message that fits none of
    // them is passed on whole.
    const std::string flag = what.substr(0, what.find(':'));
    if (what.find("missing") != std::string::npos) return Refused(flag + " needs a value (see --help)");
    if (what.find("At Most 1 ") != std::string::npos) return Refused(flag + " is given more than once");
    const auto override = what.find(" was given a disallowed flag override");
    // This message begins with the bare name, without a colon, so the dashes are put back.
    if (override != std::string::npos) return Refused("--" + what.substr(0, override) + " takes no value");
    return Refused(what + " (see --help)");
  } catch (const CLI::ParseError& e) {
    return Refused(std::string(e.what()) + " (see --help)");
  }
  return {};
}

int Say(const CLI::App& app, const Failure& failure) { return Tell(app.get_name().c_str(), failure); }

// The callback runs during Parse, so value must outlive the app's parsing; flag and the bounds are
// copied because they end with this call. value changes only after the text has passed the check,
// so a default set beforehand survives when the option is absent.
CLI::Option* AddWhole(CLI::App& app, const std::string& flag, std::int64_t& value, std::int64_t low, std::int64_t high,
                      const std::string& help) {
  return app
      .add_option_function<std::string>(
          flag,
          [&value, flag, low, high](const std::string& text) {
            const auto n = ParseWhole(text, low, high);
            if (!n) throw BadValue(MustBe(flag, WholeTakes(low, high), text));
            value = *n;
          },
          help)
      ->type_name("N");
}

// Keeps the text unread, since the allowed range depends on a generator that --set may still
// change. words is held by reference and must live until parsing is done.
CLI::Option* AddSeed(CLI::App& app, SeedWords& words) {
  return app
      .add_option_function<std::string>(
          "--seed", [&words](const std::string& text) { words.seed = text; },
          "The run's seed, 0 to 65535; under --set generator=philox, 0 to 2^64 - 1 (default: from the "
          "clock, named on standard error)")
      ->type_name("N");
}

CLI::Option* AddSeedList(CLI::App& app, SeedWords& words) {
  return app
      .add_option_function<std::string>(
          "--seeds", [&words](const std::string& text) { words.seeds = text; },
          "A sweep over many seeds: A-B, all (0-65535), or a list such as 1,7,100-200; under --set "
          "generator=philox, 64-bit seeds such as 1-1000000")
      ->type_name("LIST");
}

Result<> ReadSeeds(const WorldDef& def, const SeedWords& words, std::optional<std::uint64_t>* seed,
                   std::optional<std::vector<std::uint64_t>>* seeds) {
  // One bound, taken from the finished world, serves both options: 70000 is refused for a
  // generator ending at 65535 and accepted for a 64-bit one. An option that was not given leaves
  // its target untouched.
  const std::uint64_t last = LastSeed(def);
  if (words.seed) {
    *seed = ParseSeed(*words.seed, last);
    if (!*seed) return Refused(MustBe("--seed", SeedTakes(def), *words.seed));
  }
  if (words.seeds && seeds) {
    *seeds = ParseSeedList(*words.seeds, last);
    if (!*seeds) return Refused(MustBe("--seeds", SeedListTakesUpTo(last), *words.seeds));
  }
  return {};
}

CLI::Option* AddOutputFile(CLI::App& app, const std::string& flag, std::string& target, const std::string& help) {
  return app
      .add_option_function<std::string>(
          flag,
          [&target, flag](const std::string& text) {
            // An empty name is refused because a target that starts empty could not otherwise be
            // told from one whose option was never given.
            if (text.empty()) throw BadValue(flag + " needs a file name");
            target = text;
          },
          help)
      ->type_name("FILE");
}

}  // namespace quorblet::cli
