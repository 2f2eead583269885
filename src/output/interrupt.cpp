// The signal handlers and the table of temporary files they remove. The
// handlers touch only lock-free atomics, fixed buffers and async-signal-safe
// calls (unlink, signal, pthread_sigmask, raise).
#include "output/interrupt.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>

namespace quorblet {

namespace {

std::atomic<int> g_signal{0};  // the first SIGINT or SIGTERM, 0 before any
std::atomic<int> g_stops{0};   // how many have come
std::atomic<bool> g_abandon{false};
std::atomic<int> g_waits{0};  // waits that a signal ends at once
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

// A slot is claimed (state 1) while its path is written and live (state 2)
// once complete, so a handler never reads half a path.
struct Temporary {
  std::atomic<int> state{0};
  char path[PATH_MAX] = {};
};
Temporary g_temporaries[kMaxTemporaries];

void RemoveTemporaries() {
  for (Temporary& t : g_temporaries) {
    if (t.state.load() == 2) unlink(t.path);
  }
}

// Ends the process by the signal's default action, so a parent sees how it
// ended. The signal is blocked while its own handler runs, so it is let
// through before it is raised again.
[[noreturn]] void DieOf(int sig) {
  RemoveTemporaries();
  signal(sig, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(sig);
  _exit(128 + sig);  // not reached
}

void OnStop(int sig) {
  const int before = g_stops.fetch_add(1);
  int none = 0;
  g_signal.compare_exchange_strong(none, sig);  // the first's signal is the status
  if (before == 1) g_abandon.store(true);
  if (before >= 2 || g_waits.load() > 0) DieOf(sig);  // the third, or in a wait: at once
}

void OnPipe(int sig) { DieOf(sig); }

}  // namespace

void InstallInterruptHandlers() {
  struct sigaction stop {};
  stop.sa_handler = OnStop;
  sigemptyset(&stop.sa_mask);
  stop.sa_flags = SA_RESTART;
  sigaction(SIGINT, &stop, nullptr);
  sigaction(SIGTERM, &stop, nullptr);
  struct sigaction pipe {};
  pipe.sa_handler = OnPipe;
  sigemptyset(&pipe.sa_mask);
  sigaction(SIGPIPE, &pipe, nullptr);
}

bool Interrupted() { return g_signal.load(std::memory_order_relaxed) != 0; }

const std::atomic<bool>* AbandonFlag() { return &g_abandon; }

int InterruptStatus() {
  const int sig = g_signal.load();
  return sig == 0 ? 0 : 128 + sig;
}

WaitEndsAtOnce::WaitEndsAtOnce() {
  g_waits.fetch_add(1);
  if (const int sig = g_signal.load(); sig != 0) DieOf(sig);
}

WaitEndsAtOnce::~WaitEndsAtOnce() { g_waits.fetch_sub(1); }

bool RegisterTemporary(const char* path) {
  if (std::strlen(path) >= PATH_MAX) return false;
  for (Temporary& t : g_temporaries) {
    int free = 0;
    if (!t.state.compare_exchange_strong(free, 1)) continue;
    std::strcpy(t.path, path);
    t.state.store(2);
    return true;
  }
  return false;
}

void UnregisterTemporary(const char* path) {
  for (Temporary& t : g_temporaries) {
    if (t.state.load() == 2 && std::strcmp(t.path, path) == 0) {
      t.state.store(0);
      return;
    }
  }
}

}  // namespace quorblet
