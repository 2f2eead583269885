// The outputs' choices: the file's taken under the command line's, and
// their words as a record writes them.
#include "batch/output_choices.h"

namespace quorblet {

namespace {

// The file's value of a choice, where the command line leaves it.
template <class T>
void Take(const CLI::App& app, const char* flag, const std::optional<T>& given, T* choice) {
  if (app.count(flag) == 0 && given) *choice = *given;
}

}  // namespace

void TakeGiven(const CLI::App& app, const GivenChoices& given, OutputChoices* c) {
  Take(app, "--sample-every", given.sample_every, &c->sample_every);
  Take(app, "--band", given.band_ci, &c->band_ci);
  if (app.count("--summary-at") == 0 && given.summary_at) c->summary_at = *given.summary_at;
  Take(app, "--paired", given.paired, &c->paired);
  Take(app, "--points", given.points, &c->points);
}

std::string SummaryAtWord(std::int32_t at) { return at == kSummaryAtEnd ? "end" : std::to_string(at); }

}  // namespace quorblet
