// Submitting an experiment to a Slurm cluster: a job script kept in the
// folder of the parts, run by sbatch as a job array of N tasks (task K runs
// the K-th of N shards) and then, once every task has succeeded, as the
// merge job that writes the experiment's rows into the folder.
#pragma once

#include <string>
#include <vector>

namespace quorblet {

// The job script. program: this program by its absolute path; folder: the
// folder the experiment was started in; args: its options, less --slurm
// and --out; out: the folder of the parts, absolute; shards: N. Every
// piece of text is quoted for the shell, so that no argument can change
// what the script does.
std::string JobScript(const std::string& program, const std::string& folder, const std::vector<std::string>& args,
                      const std::string& out, long long shards);

// text as one word for a POSIX shell: in single quotes, each single quote
// in it written as '\''.
std::string ShellQuoted(const std::string& text);

// The command line less --slurm N and --out DIR (in either of their forms).
std::vector<std::string> ExperimentArguments(int argc, const char* const* argv);

}  // namespace quorblet
