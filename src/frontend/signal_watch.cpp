/*
 * Records termination signals in a flag and a pipe that a sleeping poll can watch. Both are shared
 * by the whole process, so only one watch may exist at a time.
 */
#include "frontend/signal_watch.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace frontend {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
volatile std::sig_atomic_t g_raised = 0;
int g_pipe[2] = {-1, -1};
// One slot per entry of kSignals; the loops below count to the same 3.
struct sigaction g_previous[3];

void on_signal(int) {
  g_raised = 1;
  if (g_pipe[1] >= 0) {
    char b = 1;
    ssize_t r = write(g_pipe[1], &b, 1);
    (void)r;
  }
}

}  // namespace

SignalWatch::SignalWatch() {
  // Non-blocking, so a full pipe cannot hang the handler.
  if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("pipe failed");
  g_raised = 0;
  struct sigaction sa {};
  sa.sa_handler = on_signal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a blocking wait returns at once
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &sa, &g_previous[i]);
}

SignalWatch::~SignalWatch() {
  // The old handlers come back before the pipe closes, so on_signal cannot write to a closed
  // descriptor.
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &g_previous[i], nullptr);
  close(g_pipe[0]);
  close(g_pipe[1]);
  g_pipe[0] = g_pipe[1] = -1;
}

bool SignalWatch::raised() const { return g_raised != 0; }
int SignalWatch::fd() const { return g_pipe[0]; }

}  // namespace frontend
