#include "frontend/terminal/terminal_restore.h"

#include <ncursesw/curses.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "frontend/terminal/terminal_output.h"

namespace frontend {

namespace {

// Every signal that ends the process by default, but those the run ends on
// cleanly (signal_watch.h) and SIGXFSZ, which is ignored.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS,  SIGFPE,    SIGILL,  SIGABRT,   SIGQUIT, SIGTRAP,
                                 SIGSYS,  SIGXCPU, SIGPIPE,   SIGALRM, SIGUSR1,   SIGUSR2, SIGVTALRM,
                                 SIGPROF, SIGIO,   SIGSTKFLT, SIGPWR};
constexpr size_t kCrashCount = sizeof kCrashSignals / sizeof kCrashSignals[0];

volatile sig_atomic_t g_armed = 0;
struct termios g_saved;
char g_reset[256];  // old title, leave the alternate screen, cursor back, colours off
size_t g_reset_len = 0;
char g_title_back[128];  // also after endwin() at exit
size_t g_title_back_len = 0;
struct sigaction g_previous[kCrashCount];
bool g_atexit_done = false;

void append(const char* s) {
  size_t n = std::strlen(s);
  if (g_reset_len + n >= sizeof g_reset) return;
  std::memcpy(g_reset + g_reset_len, s, n);
  g_reset_len += n;
}

void append_cap(const char* name) {
  char* s = tigetstr(const_cast<char*>(name));
  if (s && s != reinterpret_cast<char*>(-1)) append(s);
}

// Only async-signal-safe calls here.
void restore_raw() {
  if (!g_armed) return;
  g_armed = 0;
  write_all(STDOUT_FILENO, {g_reset, g_reset_len});
  tcsetattr(STDIN_FILENO, TCSANOW, &g_saved);
}

void on_crash(int sig) {
  restore_raw();
  signal(sig, SIG_DFL);
  raise(sig);  // delivered with its default action once we return
}

void at_exit() {
  if (!g_armed) return;
  g_armed = 0;
  endwin();
  write_all(STDOUT_FILENO, {g_title_back, g_title_back_len});
}

}  // namespace

void arm_terminal_restore(const void* saved_termios, const std::string& title_back) {
  std::memcpy(&g_saved, saved_termios, sizeof g_saved);
  // Half a sequence would be worse than none.
  g_title_back_len = title_back.size() <= sizeof g_title_back ? title_back.size() : 0;
  std::memcpy(g_title_back, title_back.data(), g_title_back_len);
  g_reset_len = 0;
  append(title_back.c_str());
  append_cap("sgr0");
  append_cap("op");
  append_cap("cnorm");
  append_cap("rmkx");
  append_cap("rmcup");
  struct sigaction sa {};
  sa.sa_handler = on_crash;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = static_cast<int>(SA_RESETHAND);
  for (size_t i = 0; i < kCrashCount; ++i) sigaction(kCrashSignals[i], &sa, &g_previous[i]);
  if (!g_atexit_done) {
    g_atexit_done = true;
    std::atexit(at_exit);
  }
  g_armed = 1;
}

void disarm_terminal_restore() {
  g_armed = 0;
  for (size_t i = 0; i < kCrashCount; ++i) sigaction(kCrashSignals[i], &g_previous[i], nullptr);
}

}  // namespace frontend
