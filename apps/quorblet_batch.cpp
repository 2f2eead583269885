// quorblet-batch: the world without a window, flat out, for tests, research
// and speed. One run (CSV of the population samples on standard output), or
// a sweep over many seeds (one CSV row a seed, streamed in seed order), or
// an experiment: a grid of worlds times seeds, here, in shards or on Slurm.
#include <unistd.h>

#include <cstdio>
#include <new>
#include <string>

#include "batch/experiment_command.h"
#include "batch/options.h"
#include "batch/single_run.h"
#include "output/interrupt.h"
#include "output/report.h"
#include "sim/end_words.h"
#include "sim/world_text.h"

using namespace quorblet;

namespace {

constexpr const char* kProgram = "quorblet-batch";

bool g_progress = false;  // standard error is a terminal showing a progress line

// The program; *reached follows the tick a single run has got to.
int Main(int argc, char** argv, std::int32_t* reached) {
  BatchOptions o;
  if (const Result<> parsed = ParseBatchOptions(argc, argv, &o); !parsed) return Tell(kProgram, parsed.failure());
  // The progress line only where it cannot mix with the rows: on a terminal
  // that standard output does not write to.
  g_progress = isatty(STDERR_FILENO);
  if (o.print_world) {
    const std::string text = WorldFileText(o.world.world, o.seed);
    std::fputs(text.c_str(), stdout);
    const Result<> finished = FinishStandardOutput();
    if (!finished) return CannotWrite(kProgram, "standard output", finished.failure().line);
    return ExitCode(Status::done);
  }
  if (!IsDefault(o.world.world)) {
    // Named wherever it runs, after the seed (a sweep's seeds are its rows).
    if (o.seeds) std::fprintf(stderr, "%s\n", WorldLine(o.world.world, o.world.from).c_str());
  }
  if (o.seeds) return RunExperimentCommand(kProgram, o, g_progress, argc, argv);
  g_progress = g_progress && !isatty(STDOUT_FILENO);

  return RunSingle(kProgram, o, g_progress, reached);
}

}  // namespace

int main(int argc, char** argv) {
  InstallInterruptHandlers();
  std::int32_t reached = 0;
  try {
    return Main(argc, argv, &reached);
  } catch (const std::bad_alloc&) {
    // Memory ran out outside the world's records (which never throw): at
    // start-up, or for the recording or the drawing. The outputs opened so
    // far are gone with their temporaries, and the run ends as the world's
    // out-of-memory stop ends it.
    ClearProgress(g_progress);
    std::fprintf(stderr, "%s\n", EndLine(Outcome::out_of_memory(reached == 0 ? "start-up" : "run"), reached).c_str());
    return ExitCode(Status::done);
  }
}
