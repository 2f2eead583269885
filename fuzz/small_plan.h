// The experiment the row readers' targets hold their files to: a grid of
// two points, three seeds and a measure, so that every kind of column is
// there; and the reading of its runs' rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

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

// A rows file (samples false) or a samples file read whole from f, their
// mean strengths in full when exact (a shard's part).
void ReadFile(std::FILE* f, bool samples, bool exact);

// An input whose first byte picks the kind of file and whose rest is its
// text: read(kind, text), then held to linear work in the text's lines after
// the first keep. Nothing for an empty input.
void ReadKindAndText(const std::uint8_t* data, std::size_t size, std::size_t keep,
                     void (*read)(unsigned char kind, const std::string& text));

}  // namespace quorblet::fuzz
