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
#include "run/dump.h"
#include "run/measure_columns.h"
#include "run/pedigree.h"
#include "run/runner.h"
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
    std::fprintf(stderr, "recording %lld frames  %.1f MB   ",
                 static_cast<long long>(recording->frames()), recording->bytes() / 1e6);
  }
}

// Standard output, watched: the first failed write is kept with its reason.
struct Stdout {
  bool failed = false;
  std::string reason;
  bool Check() {
    if (!failed && std::ferror(stdout)) {
      failed = true;
      reason = std::strerror(errno != 0 ? errno : EIO);
    }
    return !failed;
  }
  bool Finish() {
    if (failed) return false;
    if (!FinishStandardOutput(&reason)) failed = true;
    return !failed;
  }
  int Fail(const char* program) const { return CannotWrite(program, "standard output", reason); }
};

// An output file asked for on the command line, opened before the run so
// that a bad place stops it before anything is written.
std::unique_ptr<OutputFile> OpenOutput(const char* program, const std::string& path, const char* kind, bool* bad) {
  if (path.empty()) return nullptr;
  std::string error;
  auto out = OutputFile::Open(path, &error);
  if (!out) {
    CannotWrite(program, Named(kind, path), error);
    *bad = true;
  }
  return out;
}

}  // namespace

void ClearProgress(bool progress) {
  if (progress) std::fprintf(stderr, "\r\033[K");
}

int RunSingle(const char* program, const BatchOptions& o, bool progress, std::int32_t* reached) {
  bool bad = false;
  auto dump = OpenOutput(program, o.dump, "the dump", &bad);
  auto screenshot = OpenOutput(program, o.screenshot, "the screenshot", &bad);
  auto pedigree = OpenOutput(program, o.pedigree, "the pedigree", &bad);
  std::unique_ptr<GifRecorder> recording;
  if (!o.record.empty()) {
    std::string error;
    recording = GifRecorder::Open(o.record, static_cast<int>(o.record_every), &error);
    if (!recording) {
      CannotWrite(program, Named("the recording", o.record), error);
      bad = true;
    }
  }
  if (bad) return 2;

  const std::uint64_t seed = o.seed ? *o.seed : randomize();
  if (!o.seed) std::fprintf(stderr, "%s\n", SeedLine(seed).c_str());
  if (!IsDefault(o.world.world)) std::fprintf(stderr, "%s\n", WorldLine(o.world.world, o.world.from).c_str());
  World w(o.world.world, seed);
  if (pedigree) w.lineage = std::make_unique<Lineage>(w.def.capacity);
  if (recording) recording->set_note(WorldNote(w.def, seed, o.ticks, "--record"));

  NoSeam unseen;
  std::unique_ptr<HeadlessScreen> screen;
  const char* place = nullptr;
  bool opened = true;
  if (o.draw) {
    screen = std::make_unique<HeadlessScreen>();
    opened = screen->Open(&place);
  }

  Stdout out;
  // The samples' measures: a single run has no row, so only theirs.
  Measures measures;
  for (const Measure m : o.measures.list()) {
    if (Info(m).in_samples) measures.add(m);
  }
  w.measuring = !measures.empty();
  w.sample_every = static_cast<int>(o.sample_every);
  std::printf("tick,population,mean_strength%s\n", MeasureHeader(measures, false).c_str());
  RunHooks hooks;
  hooks.samples = w.measuring ? nullptr : stdout;
  // The tick the last creature dies in is said when it comes, each time
  // (a world may live again); the run goes on. A world seeded with nobody
  // living died out at tick 0.
  DiedOutWatch died;
  const auto watch = [&](const World& world) {
    if (died.AfterTick(world) == LifeChange::died_out) {
      ClearProgress(progress);
      std::fprintf(stderr, "%s\n", DiedOutLine(world.time).c_str());
    }
  };
  hooks.after_tick = [&](const World& world) {
    if (world.measuring && world.time % world.sample_every == 0) {
      std::printf("%d,%d,%.6f%s\n", world.time, world.Pop, world.MStr,
                  SampleMeasureText(measures, world.measured).c_str());
    }
    if (recording) recording->AfterTick(screen->screen(), world.time);
    watch(world);
    if (progress) ShowTick(world, recording.get());
  };
  hooks.stop = [&] {
    *reached = w.time;
    return !out.Check() || Interrupted();
  };
  Runner run(w, screen ? screen->display() : unseen, hooks);
  if (opened) {
    if (run.Start().running()) watch(w);
  } else {
    run.Fail(Outcome::out_of_memory(place));
  }
  const RunResult r = run.Run(o.ticks);
  ClearProgress(progress);
  out.Finish();

  // The files are written as of the tick the run ended in, even when
  // standard output failed.
  int status = 0;
  std::string error;
  if (dump) {
    WriteDump(w, dump->file());
    if (!dump->Commit(&error)) status = CannotWrite(program, Named("the dump", o.dump), error);
  }
  if (pedigree) {
    std::fprintf(pedigree->file(), "%s\n", PedigreeHeader().c_str());
    WritePedigreeRows("", w.lineage->rows(), pedigree->file());
    if (!pedigree->Commit(&error))
      status = CannotWrite(program, Named("the pedigree", o.pedigree), error);
  }
  if (screenshot) {
    const std::string note = WorldNote(w.def, seed, w.time, "--screenshot");
    if (!write_png(screen->screen(), screenshot->file(), &error, note) ||
        !screenshot->Commit(&error))
      status = CannotWrite(program, Named("the screenshot", o.screenshot), error);
  }
  if (recording && !recording->Finish(screen->screen(), w.time, &error)) {
    status = CannotWrite(program, Named("the recording", o.record), error);
  }
  if (out.failed) return out.Fail(program);
  if (status != 0) return status;

  const std::int64_t tick = r.stopped || r.outcome.end != End::None ? r.end_tick : o.ticks;
  std::fprintf(stderr, "%s\n", EndLine(r.outcome, tick, r.stopped).c_str());
  return r.stopped ? InterruptStatus() : 0;
}


}  // namespace quorblet
