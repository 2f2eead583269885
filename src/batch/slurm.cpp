// The job script, and sbatch run without a shell: its job ids read from
// its --parsable answer, its refusal passed on in one line.
#include "batch/slurm.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "batch/experiment_command.h"
#include "batch/experiment_plan.h"
#include "batch/provenance.h"
#include "output/output_file.h"
#include "output/report.h"

// Writes a job script, submits it twice through sbatch and prints the two job ids. SubmitToSlurm
// drives it: it makes the folder, has JobScript build the text from the command line less --slurm
// and --out, and commits the file before the first submission, since both jobs run it. Each
// submission goes through Submit and Run, which spawn the child with this process's environment
// and collect its answer over two pipes. The array must go first, because the merge job's
// dependency names its id.
extern char** environ;

namespace quorblet {

std::string ShellQuoted(const std::string& text) {
  std::string s = "'";
  for (const char ch : text) {
    // Closes the quoted run, adds an escaped quote and opens a new run: a'b becomes 'a'\''b'.
    // Empty text still gives a word, ''.
    if (ch == '\'') s += "'\\''";
    else s += ch;
  }
  return s + "'";
}

// Copies the words after the program's name in their order, so --slurm 8 --seeds 1-100 --out=d
// leaves --seeds and 1-100. A separate value is skipped with its option; if the option is the last
// word, the loop simply ends.
std::vector<std::string> ExperimentArguments(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--slurm" || a == "--out") {
      ++i;  // and its value
      continue;
    }
    if (a.rfind("--slurm=", 0) == 0 || a.rfind("--out=", 0) == 0) continue;
    args.push_back(a);
  }
  return args;
}

std::string JobScript(const std::string& program, const std::string& folder, const std::vector<std::string>& args,
                      const std::string& out, long long shards) {
  std::string options;
  // Each word brings its own leading space, so the list can follow "$program" directly and may be
  // empty.
  for (const std::string& a : args) options += " " + ShellQuoted(a);
  const std::string rows = ShellQuoted(out + "/rows.csv");
  const std::string rows_part = ShellQuoted(out + "/rows.csv.part");
  const std::string rows_record = ShellQuoted(RecordPath(out + "/rows.csv"));
  const std::string rows_part_record = ShellQuoted(RecordPath(out + "/rows.csv.part"));
  std::string s;
  s += "#!/bin/sh\n";
  s += "# An experiment of quorblet-batch on a Slurm cluster, written by its --slurm.\n";
  s += "# As task K of the job array (sbatch --array=1-" + std::to_string(shards) + " this-script shard), it runs\n";
  s += "# the K-th of " + std::to_string(shards) + " parts of the experiment into the folder of the parts; as the\n";
  s += "# merge job (sbatch --dependency=afterok:ARRAY this-script merge), it merges\n";
  s += "# them into rows.csv there (its record rows.csv.experiment.toml beside it), with the\n";
  s += "# summary on standard error.\n";
  // With -e a failed merge stops the script before the old rows.csv or its record is touched; what
  // it wrote stays in rows.csv.part.
  s += "set -eu\n";
  // Relative paths among the options then mean what they meant where the experiment was started.
  s += "cd " + ShellQuoted(folder) + "\n";
  s += "program=" + ShellQuoted(program) + "\n";
  // The :- is needed under set -u: without it a call with no argument would stop here instead of
  // reaching the usage line.
  s += "case \"${1:-}\" in\n";
  s += "  shard)\n";
  // Double quotes let the shell fill in the task's number: task 3 of 8 passes --shard "3/8". The
  // :? ends the script with the message when the variable is unset or empty. Through exec the
  // program's exit status becomes the task's own, which the merge job's afterok depends on.
  s += "    exec \"$program\"" + options + " --shard \"${SLURM_ARRAY_TASK_ID:?not a task of a job array}/" +
       std::to_string(shards) + "\" --out " + ShellQuoted(out) + "\n";
  s += "    ;;\n";
  s += "  merge)\n";
  s += "    \"$program\"" + options + " --merge " + ShellQuoted(out) + " > " + rows_part + "\n";
  // The rows in place with their record: the old record gone first, the
  // new one after the rows, so that none lies beside rows it did not make.
  s += "    rm -f " + rows_record + "\n";
  s += "    mv " + rows_part + " " + rows + "\n";
  s += "    mv " + rows_part_record + " " + rows_record + "\n";
  s += "    ;;\n";
  s += "  *)\n";
  s += "    echo \"usage: $0 shard | merge\" >&2\n";
  s += "    exit 2\n";
  s += "    ;;\n";
  s += "esac\n";
  return s;
}

namespace {

struct Answer {
  bool started = false;
  int status = -1;
  std::string out, err;
};

// Runs argv[0] found on PATH, with nothing on its standard input.
Answer Run(const std::vector<std::string>& args) {
  Answer a;
  int out[2], err[2];
  // Close-on-exec keeps the pipes' own descriptors out of the child; the copies dup2 makes on 1
  // and 2 do stay open there.
  if (pipe2(out, O_CLOEXEC) != 0) return a;
  if (pipe2(err, O_CLOEXEC) != 0) {
    close(out[0]);
    close(out[1]);
    return a;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  std::vector<char*> argv;
  // The strings are not modified by the spawn, and the pointers stay valid because args outlives
  // the call.
  for (const std::string& s : args) argv.push_back(const_cast<char*>(s.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write ends, or the pipes would never reach end of file and the loop
  // below would not finish.
  close(out[1]);
  close(err[1]);
  if (spawned != 0) {
    close(out[0]);
    close(err[0]);
    // posix_spawnp returns its error instead of setting errno. It is stored after the closes,
    // which could overwrite it, for Submit to read.
    errno = spawned;
    return a;
  }
  a.started = true;
  // Both pipes are drained together: reading one to its end first could leave the child blocked on
  // the other once that is full.
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* into[2] = {&a.out, &a.err};
  int open_fds = 2;
  while (open_fds > 0) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      // POLLHUP counts as readable, since data may remain after the child closes its end; the read
      // that returns 0 then marks the end.
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        into[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        close(fds[i].fd);
        // poll skips negative descriptors, so a finished pipe stays in the array without being
        // reported again.
        fds[i].fd = -1;
        --open_fds;
      }
    }
  }
  int raw = 0;
  while (waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
  }
  // An exit gives its own code, a signal 128 plus its number as in a shell: killed by signal 9
  // reads as 137.
  a.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
  return a;
}

// Trailing line ends go first, then everything from the first remaining newline, so "A\nB\n" gives
// "A". Text that is empty, or starts with a newline before other text, gives the stock phrase.
std::string FirstLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  const auto nl = text.find('\n');
  if (nl != std::string::npos) text = text.substr(0, nl);
  return text.empty() ? "no reason given" : text;
}

// The job id of sbatch --parsable's "ID" or "ID;CLUSTER".
std::string JobId(const std::string& out) {
  // "4711;alpha\n" is cut at the semicolon to "4711"; with neither separator the whole text is
  // kept. Anything but digits yields an empty id, which Submit treats as a refusal.
  std::string id = out.substr(0, out.find_first_of(";\n"));
  if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos) return {};
  return id;
}

// Submits: the job id, or why not (the line's reason, status 1).
Result<std::string> Submit(const std::vector<std::string>& args) {
  errno = 0;
  const Answer a = Run(args);
  if (!a.started) {
    return Failed(errno == ENOENT ? "sbatch is not installed (not found on PATH)"
                                  : "cannot run sbatch: " + std::string(std::strerror(errno)));
  }
  // A child that could not run sbatch at all ends 127 and says nothing (so
  // posix_spawnp reports a missing program where the system lets the child
  // tell its parent only by its end, as under user-mode emulation).
  if (a.status == 127 && a.out.empty() && a.err.empty()) return Failed("sbatch is not installed (not found on PATH)");
  const std::string id = a.status == 0 ? JobId(a.out) : "";
  // Also reached when sbatch exits 0 without a usable id. Standard error is preferred as the
  // reason, standard output used when that is empty.
  if (id.empty()) return Failed("sbatch refused the job: " + FirstLine(a.err.empty() ? a.out : a.err));
  return id;
}

}  // namespace

int SubmitToSlurm(const ExperimentCommand& c) {
  namespace fs = std::filesystem;
  const BatchOptions& o = *c.options;
  std::error_code ec;
  const fs::path out = fs::absolute(o.experiment.out, ec).lexically_normal();
  fs::create_directories(out, ec);
  if (ec)
    return Tell(c.program,
                CannotWrite("the folder " + Named("of the parts", out.string()), ec.message(), Status::refused));
  // readlink adds no terminating zero; the zeroed buffer with one byte to spare supplies it.
  char self[PATH_MAX + 1] = {};
  const ssize_t len = readlink("/proc/self/exe", self, PATH_MAX);
  if (len <= 0)
    return Tell(c.program, Failed("cannot find this program's own path: " + std::string(std::strerror(errno))));
  const fs::path folder = fs::current_path(ec);
  if (ec) return Tell(c.program, Failed("cannot find the current folder: " + ec.message()));

  // Normalizing keeps a trailing slash, which would double up in the paths built from dir. The
  // root folder itself keeps its one slash.
  std::string dir = out.string();
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  const std::string script_path = dir + "/experiment.sh";
  auto script = OutputFile::Open(script_path);
  if (!script) {
    return Tell(c.program, CannotWrite(Named("the job script", script_path), script.failure().line, Status::refused));
  }
  std::fputs(JobScript(self, folder.string(), ExperimentArguments(c.argc, c.argv), dir, o.experiment.slurm).c_str(),
             (*script)->file());
  if (const Result<> done = (*script)->Commit(); !done)
    return CannotWrite(c.program, Named("the job script", script_path), done.failure().line);
  chmod(script_path.c_str(), 0755);

  const std::string name = "quorblet-" + ExperimentStamp(c.plan).substr(0, 8);
  // sbatch expands %j, %a and the like in --output: the folder's own % are doubled.
  std::string pattern_dir;
  for (const char ch : dir) pattern_dir += ch == '%' ? std::string("%%") : std::string(1, ch);
  // The words reach sbatch as an argument vector, so no shell quoting is wanted here. The array's
  // upper bound must be the same N that JobScript wrote into --shard K/N.
  const Result<std::string> submitted =
      Submit({"sbatch", "--parsable", "--job-name=" + name, "--array=1-" + std::to_string(o.experiment.slurm),
              "--output=" + pattern_dir + "/shard-%a.out", script_path, "shard"});
  if (!submitted) return Tell(c.program, Failed("cannot submit to Slurm: " + submitted.failure().line));
  const std::string& array = *submitted;
  // afterok waits for the whole array to succeed. Should a shard fail, the dependency can never be
  // met, and --kill-on-invalid-dep removes the merge job instead of leaving it pending.
  const Result<std::string> merged =
      Submit({"sbatch", "--parsable", "--job-name=" + name + "-merge", "--dependency=afterok:" + array,
              "--kill-on-invalid-dep=yes", "--output=" + pattern_dir + "/merge.out", script_path, "merge"});
  // The array is already queued and is not withdrawn here, so the message gives its id and the
  // command to cancel it.
  if (!merged) {
    return Tell(c.program, Failed("cannot submit the merge job to Slurm: " + merged.failure().line + " (job array " +
                                  array + " was submitted: scancel " + array + ")"));
  }
  const std::string& merge = *merged;
  std::printf("submitted: job array %s (%lld shards), merge job %s once every shard has succeeded\n", array.c_str(),
              static_cast<long long>(o.experiment.slurm), merge.c_str());
  std::printf("job script: %s\n", script_path.c_str());
  std::printf("progress: squeue --jobs %s,%s\n", array.c_str(), merge.c_str());
  std::printf("rows: %s/rows.csv once the merge job is done (its summary in %s/merge.out)\n", dir.c_str(), dir.c_str());
  // A failure here concerns only the report: both jobs remain submitted.
  const Result<> finished = FinishStandardOutput();
  if (!finished) return CannotWrite(c.program, "standard output", finished.failure().line);
  return ExitCode(Status::done);
}

}  // namespace quorblet
