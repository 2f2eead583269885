// The experiment options' flags and the combinations they refuse.
#include "batch/experiment_options.h"

#include "cli/cli.h"
#include "words/numbers.h"

namespace quorblet {

// Declares the flags of sweeps and experiments on the CLI11 app and checks how they combine.
// Parsing writes into the ExperimentOptions passed by reference, so that object must outlive the
// parse. A malformed --shard or an empty --vary throws while parsing; CheckExperimentOptions works
// on the filled options and returns its refusal as a Result. An empty path, or 0 in shard_n or
// slurm, means the option was not given.
void AddExperimentOptions(CLI::App& app, ExperimentOptions& o) {
  // One value per flag keeps --vary from swallowing the words after it, and TakeAll gathers the
  // repeats instead of refusing them.
  app.add_option("--vary", o.vary,
                 "Run every seed at each value of a world parameter: NAME=0,2,8 or NAME=START:END:STEP "
                 "(inclusive); repeatable, every combination, the rows led by the varied values")
      ->type_name("NAME=LIST")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->each([](const std::string& text) {
        if (text.empty()) throw cli::BadValue("--vary needs NAME=LIST");
      });
  cli::AddOutputFile(app, "--experiment", o.experiment,
                     "An experiment as a TOML file: a world file's settings, seeds = \"1-1000\", ticks = N and "
                     "a [vary] table of value arrays; the command line adds to it or overrides it");
  cli::AddOutputFile(app, "--resume", o.resume,
                     "Carry on the experiment whose rows FILE holds: its runs are kept, the rest appended to "
                     "it (and to --samples), so that it ends as an uninterrupted run's");
  app.add_option_function<std::string>(
         "--shard",
         [&o](const std::string& text) {
           // "2/8" gives shard 2 of 8. Without a slash both halves stay empty, so "3" is refused
           // with the same message as "0/4" and "5/4".
           const auto slash = text.find('/');
           const auto k = slash == std::string::npos ? std::nullopt : ParseWhole(text.substr(0, slash), 1, kMostShards);
           const auto n =
               slash == std::string::npos ? std::nullopt : ParseWhole(text.substr(slash + 1), 1, kMostShards);
           if (!k || !n || *k > *n) {
             throw cli::BadValue(MustBe("--shard", "K/N with 1 <= K <= N <= " + std::to_string(kMostShards), text));
           }
           o.shard_k = *k;
           o.shard_n = *n;
         },
         "Run only the K-th of N equal parts of the experiment's runs, into --out DIR")
      ->type_name("K/N");
  cli::AddOutputFile(app, "--out", o.out, "The folder of the parts of --shard and --slurm")->type_name("DIR");
  cli::AddOutputFile(app, "--merge", o.merge,
                     "Print the rows of the experiment from the parts its shards wrote into DIR, as one run "
                     "would (with --samples and --report from them too)")
      ->type_name("DIR");
  // The range starts at 1, which leaves 0 free to mean no --slurm.
  cli::AddWhole(app, "--slurm", o.slurm, 1, kMostShards,
                "Submit the experiment to Slurm as a job array of N shards and a merge job, into --out DIR");
}

Result<> CheckExperimentOptions(const ExperimentOptions& o, bool samples, bool report) {
  // Each test adds 1 when its mode was asked for, so --resume with --slurm makes 2 and is refused.
  const int modes = (!o.resume.empty()) + (o.shard_n != 0) + (!o.merge.empty()) + (o.slurm != 0);
  if (modes > 1) return Refused("--resume, --shard, --merge and --slurm go one at a time");
  if ((o.shard_n != 0 || o.slurm != 0) && o.out.empty())
    return Refused(o.slurm != 0 ? "--slurm needs --out DIR" : "--shard needs --out DIR");
  if (!o.out.empty() && o.shard_n == 0 && o.slurm == 0) return Refused("--out is for --shard and --slurm");
  if (!o.resume.empty() && report && !samples)
    return Refused(
        "--resume with --report or --summary needs --samples: they are drawn from every run's "
        "samples");
  for (const std::string* file : {&o.resume}) {
    // rfind from position 0 can match only at the start, so this tests for a leading "/dev/". An
    // empty path, when --resume was not given, matches neither test.
    if (*file == "-" || file->rfind("/dev/", 0) == 0)
      return Refused("--resume takes the rows file to carry on, a regular file");
  }
  return {};
}

}  // namespace quorblet
