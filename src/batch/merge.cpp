// The merge of a folder of parts: every part of the experiment found once,
// each read through to its end and held to the runs it must hold, before a
// row is printed; then the rows taken from the parts in the experiment's
// order (run r is the ((r mod N) + 1)-th part's), as the unsharded run
// prints them, with the samples, report and summary made from them.
#include "batch/merge.h"

#include <sys/resource.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>

#include "batch/experiment_command.h"
#include "batch/experiment_outputs.h"
#include "batch/experiment_plan.h"
#include "batch/provenance.h"
#include "batch/row_reader.h"
#include "output/interrupt.h"
#include "output/read_file.h"
#include "output/report.h"
#include "run/seed_names.h"

namespace quorblet {

namespace {

namespace fs = std::filesystem;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using PartFile = std::unique_ptr<std::FILE, FileCloser>;

// Why a merge cannot go on is a Failure: a part torn, missing or unreadable
// fails (status 1: the shard is run again), a part of another experiment is
// refused (status 2: no re-run of this one's shards mends it).

std::string Quoted(const fs::path& p) { return Quote(p.string()); }

// "'DIR/part-2-of-3.csv' is a part of another experiment", with how it
// differs when the record beside it is that part's.
Failure Another(const fs::path& path, const std::string& stamp, std::int64_t k, std::int64_t n,
                const ExperimentPlan& plan) {
  const std::string message = Quoted(path) + " is a part of another experiment";
  const std::string first = StampLine(stamp, k, n);
  const Result<std::string> record = ReadRecord(RecordPath(path.string()));
  if (!record || record->compare(0, first.size(), first) != 0) return Refused(message);
  const std::string differences = RecordDifferences(record->substr(first.size()), plan);
  return Refused(differences.empty() ? message : message + ": " + differences);
}

// The parts' files open at once: as many as the system lets a process have.
void AllowOpenFiles() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
}

struct Part {
  fs::path rows_path, samples_path;
  PartFile rows, samples;
  std::optional<RowReader> row_reader;
  std::optional<SamplesReader> samples_reader;
};

// Opens a part's file and checks its stamp and header: it worked when it is
// this experiment's k-th of n.
Result<> OpenPartFile(const fs::path& path, const std::string& stamp, std::int64_t k, std::int64_t n,
                      const ExperimentPlan& plan, PartFile* file) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return Failed(Quoted(path) + " is a directory, not a part of an experiment");
  const Result<std::FILE*> opened = OpenStreamToRead(path, false, Source::regular);
  if (!opened) {
    if (errno == ENOENT) return Failed(Quoted(path) + " is missing");
    return Failed("cannot read " + Quoted(path) + ": " + opened.failure().line);
  }
  file->reset(*opened);
  const auto s = ReadStamp(file->get());
  if (!s) return Failed(Quoted(path) + " is torn or not a part of an experiment: its first line is no part's stamp");
  if (s->stamp != stamp) return Another(path, s->stamp, s->k, s->n, plan);
  if (s->k != k || s->n != n) {
    return Failed(Quoted(path) + " holds part " + std::to_string(s->k) + " of " + std::to_string(s->n) + ", not " +
                  std::to_string(k) + " of " + std::to_string(n));
  }
  return {};
}

// "torn" for a part that ends before its runs do.
std::string Torn(const fs::path& path, std::size_t got, std::size_t runs) {
  return Quoted(path) + " is torn: it holds " + std::to_string(got) + " of its " + std::to_string(runs) + " runs";
}

// The parts of a folder: each part-*.csv (a copy of one too) by what its
// first line says it is, every one of this experiment and of one split,
// none doubled, none missing: it worked when they are all there.
Result<> FindParts(const fs::path& dir, const std::string& stamp, const ExperimentPlan& plan,
                   std::map<std::int64_t, fs::path>* found, std::int64_t* parts) {
  const auto is_part = [](const std::string& name) {
    const auto ends = [&](const std::string& tail) {
      return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
    };
    return name.rfind("part-", 0) == 0 && ends(".csv") && !ends(".samples.csv");
  };
  std::int64_t n = 0;
  fs::path n_from;
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) return Failed("cannot read the parts' folder " + Quoted(dir) + ": " + ec.message());
  std::vector<fs::path> names;
  for (const fs::directory_entry& e : it) {
    if (is_part(e.path().filename().string())) names.push_back(e.path());
  }
  std::sort(names.begin(), names.end());
  for (const fs::path& path : names) {
    if (fs::is_directory(path, ec)) return Failed(Quoted(path) + " is a directory, not a part of an experiment");
    const Result<std::FILE*> opened = OpenStreamToRead(path, false, Source::regular);
    if (!opened) return Failed("cannot read " + Quoted(path) + ": " + opened.failure().line);
    PartFile f(*opened);
    const auto s = ReadStamp(f.get());
    if (!s) return Failed(Quoted(path) + " is torn or not a part of an experiment: its first line is no part's stamp");
    if (s->stamp != stamp) return Another(path, s->stamp, s->k, s->n, plan);
    if (n == 0) {
      n = s->n;
      n_from = path;
    } else if (s->n != n) {
      return Failed(Quoted(path) + " is a part of " + std::to_string(s->n) + " where " + Quoted(n_from) +
                    " is one of " + std::to_string(n) + ": parts of one split only");
    }
    if (s->k < 1 || s->k > s->n) return Failed(Quoted(path) + " is torn: it names no part of its split");
    const auto [at, fresh] = found->emplace(s->k, path);
    if (!fresh) {
      return Failed("part " + std::to_string(s->k) + " of " + std::to_string(n) + " is doubled: " + Quoted(at->second) +
                    " and " + Quoted(path));
    }
  }
  if (found->empty()) return Failed(Quoted(dir) + " holds no part of this experiment");
  for (std::int64_t k = 1; k <= n; ++k) {
    if (found->count(k)) continue;
    const fs::path expected = dir / PartName(k, n, false);
    for (const auto& [other, path] : *found) {
      if (path == expected) {
        return Failed(Quoted(path) + " holds part " + std::to_string(other) + " of " + std::to_string(n) + ": part " +
                      std::to_string(k) + " is missing");
      }
    }
    return Failed(Quoted(expected) + " is missing");
  }
  *parts = n;
  return {};
}

// Opens the k-th of n parts (its rows, and its samples when wanted) and
// reads their headers: it worked when both are this experiment's.
Result<> OpenPart(Part& p, const ExperimentPlan& plan, const std::string& stamp, std::int64_t k, std::int64_t n,
                  bool want_samples) {
  if (Result<> rows = OpenPartFile(p.rows_path, stamp, k, n, plan, &p.rows); !rows) return rows;
  if (want_samples) {
    if (Result<> samples = OpenPartFile(p.samples_path, stamp, k, n, plan, &p.samples); !samples) {
      Failure f = samples.failure();
      if (f.line.find("is missing") != std::string::npos)
        f.line += " (run the shards with --samples, --report or --summary)";
      return f;
    }
  }
  std::string error;
  p.row_reader.emplace(p.rows.get(), plan);
  if (p.row_reader->Header(&error) != Read::Line) {
    return Failed(Quoted(p.rows_path) + (error.empty() ? " is torn: it has no header" : " is torn: " + error));
  }
  if (want_samples) {
    p.samples_reader.emplace(p.samples.get(), plan, true);
    if (p.samples_reader->Header(&error) != Read::Line) {
      return Failed(Quoted(p.samples_path) + (error.empty() ? " is torn: it has no header" : " is torn: " + error));
    }
  }
  return {};
}

// Reads an open part through: every run it must hold, then its end; the
// part is closed again: it worked when it holds its runs and no more.
Result<> CheckPart(Part& p, const RunSelection& runs, bool want_samples) {
  SweepRow row;
  std::vector<PopulationSample> samples;
  std::string text, error;
  for (std::size_t j = 0; j < runs.count; ++j) {
    const std::size_t run = runs.At(j);
    const Read r = p.row_reader->Next(run, &row, &text, &error);
    if (r == Read::Bad) return Failed(Quoted(p.rows_path) + " is torn: " + error);
    if (r != Read::Line) return Failed(Torn(p.rows_path, j, runs.count));
    if (!want_samples) continue;
    const Read s = p.samples_reader->Next(run, row.result.end_tick, &samples, &text, &error);
    if (s == Read::Bad) return Failed(Quoted(p.samples_path) + " is torn: " + error);
    if (s != Read::Line) return Failed(Torn(p.samples_path, j, runs.count));
  }
  if (p.row_reader->lines().Next(&text) != Read::End) {
    return Failed(Quoted(p.rows_path) + " holds more rows than its part's " + std::to_string(runs.count) + " runs");
  }
  if (want_samples && p.samples_reader->lines().Next(&text) != Read::End) {
    return Failed(Quoted(p.samples_path) + " holds more samples than its part's runs take");
  }
  p.row_reader.reset();
  p.samples_reader.reset();
  p.rows.reset();
  p.samples.reset();
  return {};
}

// The report, the summary, the rows taken and the samples, each with its
// record, before the first row.
Result<> OpenMergedOutputs(const BatchOptions& o, const ExperimentPlan& plan, ExperimentOutputs* outputs) {
  if (Result<> opened = OpenReportAndSummary(o, plan, outputs); !opened) return opened;
  if (Result<> taken = TakeRows(); !taken) return taken;
  if (!o.samples.empty()) {
    if (Result<> opened = outputs->OpenSamples(o.samples); !opened) return opened;
  }
  return RecordRows(plan, OutputsOf(o));
}

// The rows (and samples, report and summary) taken from the open parts in
// the experiment's order, as the unsharded run writes them; the exit status.
int WriteMerged(const ExperimentCommand& c, std::vector<Part>& parts, bool want_samples) {
  const BatchOptions& o = *c.options;
  const ExperimentPlan& plan = c.plan;
  const std::size_t total = plan.Runs();
  ExperimentOutputs outputs(c.program, plan);
  outputs.RowsTo(stdout, "standard output");
  outputs.Records(OutputsOf(o));
  if (const Result<> opened = OpenMergedOutputs(o, plan, &outputs); !opened) return Tell(c.program, opened.failure());
  WriteExperimentHeader(plan.grid, stdout, plan.measures);
  ExperimentRow r;
  std::string text, error;
  for (std::size_t run = 0; run < total && !Interrupted(); ++run) {
    Part& p = parts[run % parts.size()];
    r.run = run;
    r.point = plan.PointOf(run);
    // Checked whole before: a part changed since is caught here.
    if (p.row_reader->Next(run, &r.row, &text, &error) != Read::Line ||
        (want_samples && p.samples_reader->Next(run, r.row.result.end_tick, &r.row.samples, &text, &error,
                                                &r.row.measured) != Read::Line)) {
      return Tell(c.program, Failed(Quoted(p.rows_path) + " changed while it was merged"));
    }
    if (!outputs.Take(r)) break;
  }
  if (const int status = FinishOutputs(c.program, outputs, plan); status != ExitCode(Status::done)) return status;
  outputs.WriteSummary(stderr, static_cast<std::int64_t>(total));
  return Interrupted() ? InterruptStatus() : ExitCode(Status::done);
}

}  // namespace

std::optional<Stamped> ReadStamp(std::FILE* f) {
  char line[256];
  if (!std::fgets(line, sizeof line, f)) return std::nullopt;
  static const std::regex form("# quorblet-batch experiment ([0-9a-f]{16}), part ([0-9]{1,5}) of ([0-9]{1,5})\n");
  std::cmatch m;
  if (!std::regex_match(line, m, form)) return std::nullopt;
  return Stamped{m[1].str(), std::stoll(m[2].str()), std::stoll(m[3].str())};
}

int RunMerge(const ExperimentCommand& c) {
  const BatchOptions& o = *c.options;
  const ExperimentPlan& plan = c.plan;
  const fs::path dir(o.experiment.merge);
  const std::string stamp = ExperimentStamp(plan);
  const bool want_samples = !o.samples.empty() || !o.report.empty() || !o.summary.empty();

  std::map<std::int64_t, fs::path> found;  // k: its file
  std::int64_t n = 0;
  if (const Result<> parts = FindParts(dir, stamp, plan, &found, &n); !parts) return Tell(c.program, parts.failure());

  // Each part read through and held to its runs; then opened again, to be
  // read in step.
  AllowOpenFiles();
  std::vector<Part> parts(static_cast<std::size_t>(n));
  for (int pass = 0; pass < 2; ++pass) {
    for (std::int64_t k = 1; k <= n; ++k) {
      Part& p = parts[static_cast<std::size_t>(k - 1)];
      p.rows_path = found[k];
      p.samples_path = dir / PartName(k, n, true);
      Result<> part = OpenPart(p, plan, stamp, k, n, want_samples);
      if (part && pass == 0) {
        part = CheckPart(p, ShardRuns(plan.Runs(), static_cast<std::size_t>(k), static_cast<std::size_t>(n)),
                         want_samples);
      }
      if (!part) return Tell(c.program, part.failure());
    }
  }
  return WriteMerged(c, parts, want_samples);
}

}  // namespace quorblet
