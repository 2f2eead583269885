// The experiment the row readers' targets hold their files to: a grid of
// two points, three seeds and a measure, so that every kind of column is
// there; and the reading of its runs' rows.
#pragma once

#include <cstdio>

#include "batch/experiment_file.h"
#include "batch/row_reader.h"

namespace quorblet::fuzz {

const ExperimentPlan& SmallPlan();

// The experiment an experiment file's reading makes (seed 1 when it names
// no seeds).
ExperimentPlan PlanOf(const FileExperiment& e);

// A rows file's header and its runs' rows (with their samples, in step, when
// samples is given, as a resume reads them), each bad line's message held.
void ReadRows(RowReader& rows, SamplesReader* samples);

// A samples file's header and its runs' samples, each run as long as the plan's.
void ReadSamples(SamplesReader& samples);

// A file of the text in memory (nothing for no bytes).
std::FILE* OpenText(const std::string& text);

}  // namespace quorblet::fuzz
