// What SIGINT, SIGTERM and SIGPIPE do to a program of the project.
//
// The first SIGINT or SIGTERM only asks the program to stop: it polls
// Interrupted() at points where its results are whole (the end of a tick,
// between seeds), writes what it has and exits with InterruptStatus(). A
// second one asks it to hurry: the runs in progress that the first let
// finish are abandoned (AbandonFlag()), and what was finished before is
// still written whole. A third ends it at once. A reader of standard output
// that has gone (SIGPIPE) ends it at once and quietly. While the program
// waits on something that holds no result yet (a FIFO no one has opened
// from the other end), the first SIGINT or SIGTERM ends it at once. Whenever
// the program is ended at once, the temporary files of its outputs are
// removed first.
#pragma once

#include <atomic>

namespace quorblet {

// Installs the handlers; programs call it once at start.
void InstallInterruptHandlers();

// Whether a first SIGINT or SIGTERM has come.
bool Interrupted();

// Turns true with a second SIGINT or SIGTERM (never written by the caller).
const std::atomic<bool>* AbandonFlag();

// 130 after SIGINT, 143 after SIGTERM (128 plus the signal), 0 before any.
int InterruptStatus();

// While one is alive, the first SIGINT or SIGTERM ends the program at once
// (one that came before ends it when the wait begins).
class WaitEndsAtOnce {
 public:
  WaitEndsAtOnce();
  ~WaitEndsAtOnce();
  WaitEndsAtOnce(const WaitEndsAtOnce&) = delete;
  WaitEndsAtOnce& operator=(const WaitEndsAtOnce&) = delete;
};

// Temporary files to remove when the program is ended at once. Paths are
// copied; at most kMaxTemporaries at a time (Register returns false past
// that, and the file is then simply left behind if the program is killed).
inline constexpr int kMaxTemporaries = 32;
bool RegisterTemporary(const char* path);
void UnregisterTemporary(const char* path);

}  // namespace quorblet
