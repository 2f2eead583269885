// The single run, with its outputs opened before it and written after it.
#include "batch/single_run.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "display/headless_screen.h"
#include "output/interrupt.h"
#include "output/output_file.h"
#include "output/report.h"
#include "platform/screenshot.h"
#include "record/gif_recorder.h"
#include "run/csv_schema.h"
#include "run/dump.h"
#include "run/pedigree.h"
#include "run/runner.h"
#include "run/say_died_out.h"
#include "sim/died_out.h"
#include "sim/end_words.h"
#include "sim/world_text.h"

namespace quorblet {

namespace {

// The progress line, every 256 ticks; with the recording's frames and size.
void ShowTick(const World& w, const GifRecorder* recording) {
  if ((w.time & 255) != 0) return;
  std::int32_t pop = 0;
  double mean = 0.0;
  Sample(w, pop, mean);
  std::fprintf(stderr, "\rtick %d  population %d   ", w.time, pop);
  if (recording) {
    std::fprintf(stderr, "recording %lld frames  %.1f MB   ", static_cast<long long>(recording->frames()),
                 recording->bytes() / 1e6);
  }
}

// Standard output, watched: the first failed write is kept with its reason.
struct Stdout {
  Result<> written;
  bool Check() {
    if (written && std::ferror(stdout)) written = Failed(std::strerror(errno != 0 ? errno : EIO));
    return written.ok();
  }
  void Finish() {
    if (written) written = FinishStandardOutput();
  }
};

// An output file asked for on the command line, opened before the run so
// that a bad place stops it before anything is written: none when not asked
// for; the failure says which could not be opened, and why.
Result<std::unique_ptr<OutputFile>> OpenOutput(const std::string& path, const char* kind) {
  if (path.empty()) return std::unique_ptr<OutputFile>();
  auto out = OutputFile::Open(path);
  if (!out) return CannotWrite(Named(kind, path), out.failure().line, Status::refused);
  return out;
}

// The recording asked for, opened as the other outputs are.
Result<std::unique_ptr<GifRecorder>> OpenRecording(const BatchOptions& o) {
  if (o.record.empty()) return std::unique_ptr<GifRecorder>();
  auto recording = GifRecorder::Open(o.record, static_cast<int>(o.record_every));
  if (!recording) return CannotWrite(Named("the recording", o.record), recording.failure().line, Status::refused);
  return recording;
}

// The files asked for on the command line, opened before the run.
struct Outputs {
  std::unique_ptr<OutputFile> dump, screenshot, pedigree;
  std::unique_ptr<GifRecorder> recording;
};

// Opens them all, saying of each that cannot be opened why; refused (said
// already) when one could not be.
Result<> OpenOutputs(const char* program, const BatchOptions& o, Outputs* out) {
  bool bad = false;
  const auto keep = [&](auto opened, auto& into) {
    if (opened) {
      into = std::move(*opened);
    } else {
      Tell(program, opened.failure());
      bad = true;
    }
  };
  keep(OpenOutput(o.dump, "the dump"), out->dump);
  keep(OpenOutput(o.screenshot, "the screenshot"), out->screenshot);
  keep(OpenOutput(o.pedigree, "the pedigree"), out->pedigree);
  keep(OpenRecording(o), out->recording);
  if (bad) return Failure{"", Status::refused};
  return {};
}

// The samples' measures asked for: a single run has no row, so only theirs.
Measures SampleMeasuresOf(const BatchOptions& o) {
  Measures measures;
  for (const Measure m : o.measures.list()) {
    if (Info(m).in_samples) measures.add(m);
  }
  return measures;
}

// The seed asked for, or a random one said on standard error; and the world
// when it is not the classic one.
std::uint64_t SeedOf(const BatchOptions& o) {
  const std::uint64_t seed = o.seed ? *o.seed : randomize();
  if (!o.seed) std::fprintf(stderr, "%s\n", SeedLine(seed).c_str());
  if (!IsDefault(o.world.world)) std::fprintf(stderr, "%s\n", WorldLine(o.world.world, o.world.from).c_str());
  return seed;
}

// The files written as of the tick the run ended in, saying of each that
// cannot be written why; failed (said already) when one could not be.
Result<> WriteOutputs(const char* program, const BatchOptions& o, const World& w, std::uint64_t seed,
                      const HeadlessScreen* screen, Outputs& outputs) {
  bool bad = false;
  const auto check = [&](const Result<>& written, const std::string& what) {
    if (written) return;
    Tell(program, CannotWrite(what, written.failure().line));
    bad = true;
  };
  if (auto& dump = outputs.dump) {
    WriteDump(w, dump->file());
    check(dump->Commit(), Named("the dump", o.dump));
  }
  if (auto& pedigree = outputs.pedigree) {
    std::fprintf(pedigree->file(), "%s\n", PedigreeHeader().c_str());
    WritePedigreeRows("", w.lineage->rows(), pedigree->file());
    check(pedigree->Commit(), Named("the pedigree", o.pedigree));
  }
  if (auto& screenshot = outputs.screenshot) {
    const std::string note = WorldNote(w.def, seed, w.time, "--screenshot");
    Result<> written = write_png(screen->screen(), screenshot->file(), note);
    if (written) written = screenshot->Commit();
    check(written, Named("the screenshot", o.screenshot));
  }
  if (auto& recording = outputs.recording) {
    check(recording->Finish(screen->screen(), w.time), Named("the recording", o.record));
  }
  if (bad) return Failure{"", Status::failed};
  return {};
}

// What the run says as it goes: each sample with its measures on standard
// output (the runner writes the rows of a world that does not measure), the
// recording's frames, the tick the last creature dies in, said when it comes,
// each time (a world may live again; the run goes on), and the progress line.
struct Telling {
  const Measures& measures;
  GifRecorder* recording;
  const HeadlessScreen* screen;
  bool progress;
  DiedOutWatch died{};

  // After every tick, and once at the start (a world seeded with nobody
  // living died out at tick 0).
  void Watch(const World& world) {
    if (died.AfterTick(world) == LifeChange::died_out) {
      ClearProgress(progress);
      SayDiedOut(world.time);
    }
  }
  void AfterTick(const World& world) {
    if (world.measuring && world.time % world.sample_every == 0) {
      std::fputs(SingleRunSampleRow(SampleOf(world), measures, &world.measured).c_str(), stdout);
    }
    if (recording) recording->AfterTick(screen->screen(), world.time);
    Watch(world);
    if (progress) ShowTick(world, recording);
  }
};

}  // namespace

void ClearProgress(bool progress) {
  if (progress) std::fprintf(stderr, "\r\033[K");
}

int RunSingle(const char* program, const BatchOptions& o, bool progress, std::int32_t* reached) {
  Outputs outputs;
  if (const Result<> opened = OpenOutputs(program, o, &outputs); !opened) return ExitCode(opened.failure().status);
  GifRecorder* const recording = outputs.recording.get();

  const std::uint64_t seed = SeedOf(o);
  const Measures measures = SampleMeasuresOf(o);
  World w(o.world.world, seed,
          {.measures = !measures.empty(),
           .sample_every = static_cast<int>(o.choices.sample_every),
           .lineage = outputs.pedigree ? KeptLineage::pedigree : KeptLineage::none});
  if (recording) recording->set_note(WorldNote(w.def, seed, o.ticks, "--record"));

  NoSeam unseen;
  std::unique_ptr<HeadlessScreen> screen;
  const char* missing = nullptr;
  if (o.draw) {
    screen = std::make_unique<HeadlessScreen>();
    screen->Open(&missing);
  }

  Stdout out;
  std::fputs(SingleRunHeader(measures).c_str(), stdout);
  Telling tell{measures, recording, screen.get(), progress};
  RunHooks hooks;
  hooks.samples = w.measuring ? nullptr : stdout;
  hooks.after_tick = [&tell](const World& world) { tell.AfterTick(world); };
  hooks.stop = [&] {
    *reached = w.time;
    return !out.Check() || Interrupted();
  };
  Runner run(w, screen ? screen->display() : unseen, hooks);
  if (run.Start(missing).running()) tell.Watch(w);
  const RunResult r = run.Run(o.ticks);
  ClearProgress(progress);
  out.Finish();

  // The files are written as of the tick the run ended in, even when
  // standard output failed.
  const Result<> written = WriteOutputs(program, o, w, seed, screen.get(), outputs);
  if (!out.written) return Tell(program, CannotWrite("standard output", out.written.failure().line));
  if (!written) return ExitCode(written.failure().status);

  const std::int64_t tick = r.stopped || r.outcome.end != End::None ? r.end_tick : o.ticks;
  std::fprintf(stderr, "%s\n", EndLine(r.outcome, tick, r.stopped).c_str());
  return r.stopped ? InterruptStatus() : ExitCode(Status::done);
}

}  // namespace quorblet
