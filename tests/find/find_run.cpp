/*
 * Runs the veldor-find binary in a forked child and collects what it prints and how it ends. Both
 * entry points build the child's environment first, fork, let the child change folder and exec,
 * read until the child's output closes, and only then reap it for the exit code. One reads two
 * pipes and keeps output and error output apart; the other reads a single pseudo-terminal, where
 * they arrive mixed.
 */
#include "find_run.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

// The test's environment without NO_COLOR, with `extra` in place of what
// it names.
std::vector<std::string> environment(const std::vector<std::string>& extra) {
  // The "=" makes it a match on the whole name: NO_COLOR does not match an entry NO_COLORS=1.
  auto named = [](const std::string& entry, const std::string& name) { return entry.starts_with(name + "="); };
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool replaced = named(entry, "NO_COLOR");
    // An extra entry "TERM=xterm" is cut to "TERM", so an inherited "TERM=screen" is left out and
    // the name does not appear twice.
    for (const std::string& x : extra) replaced = replaced || named(entry, x.substr(0, x.find('=')));
    if (!replaced) env.push_back(entry);
  }
  // These are added unfiltered, so a caller can still set NO_COLOR itself.
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

// In the child: into `dir`, then the command.
[[noreturn]] void exec_find(const std::string& dir, const std::vector<std::string>& args,
                            const std::vector<std::string>& env) {
  // _exit rather than exit: the forked copy of the test program must not run its exit handlers or
  // flush its buffered output a second time.
  if (::chdir(dir.c_str()) != 0) ::_exit(127);
  // The pointers borrow from `args` and `env`, which must stay unchanged until execve; both arrays
  // end in a null pointer.
  std::vector<char*> argv{const_cast<char*>(VELDOR_FIND_BINARY)};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  ::execve(VELDOR_FIND_BINARY, argv.data(), envp.data());
  ::_exit(127);
}

int status_of(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child killed by a signal has no exit status and gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

FindRun run_find(const std::string& dir, const std::vector<std::string>& args, const std::vector<std::string>& env) {
  const std::vector<std::string> full_env = environment(env);
  int out_pipe[2], err_pipe[2];
  if (::pipe(out_pipe) != 0 || ::pipe(err_pipe) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out_pipe[1], STDOUT_FILENO);
    ::dup2(err_pipe[1], STDERR_FILENO);
    ::close(out_pipe[0]);
    ::close(err_pipe[0]);
    exec_find(dir, args, full_env);
  }
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  FindRun run;
  // Both pipes at once, so a full one never stalls the other.
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  std::string* into[2] = {&run.out, &run.err};
  int open_pipes = 2;
  // Ends when both pipes reach end of file, which needs the parent's own write ends closed first.
  while (open_pipes > 0) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      // At end of file POLLHUP may come without POLLIN, and the read that returns 0 is still
      // needed to close the pipe.
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buffer[4096];
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        into[i]->append(buffer, static_cast<size_t>(n));
      } else {
        ::close(fds[i].fd);
        // poll skips negative descriptors, so the other pipe can be waited on alone.
        fds[i].fd = -1;
        --open_pipes;
      }
    }
  }
  // Reaped after the reading: a child blocked on a full pipe would never exit.
  run.code = status_of(pid);
  return run;
}

FindRun run_find_on_terminal(const std::string& dir, const std::vector<std::string>& args,
                             const std::vector<std::string>& env) {
  // A terminal of colours, whatever the one the tests run in says.
  std::vector<std::string> terminal_env = env;
  if (std::none_of(env.begin(), env.end(), [](const std::string& e) { return e.starts_with("TERM="); }))
    terminal_env.push_back("TERM=xterm");
  const std::vector<std::string> full_env = environment(terminal_env);
  // Raw mode keeps the terminal from turning "\n" into "\r\n", so `out` holds the bytes as
  // written.
  termios raw{};
  ::cfmakeraw(&raw);
  int master = -1;
  const pid_t pid = ::forkpty(&master, nullptr, &raw, nullptr);
  if (pid == 0) exec_find(dir, args, full_env);
  FindRun run;
  if (pid < 0) return run;
  // Until the terminal's other side is closed (EIO once the command ends).
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n > 0) run.out.append(buffer, static_cast<size_t>(n));
    else if (n < 0 && errno == EINTR) continue;
    else break;
  }
  ::close(master);
  run.code = status_of(pid);
  return run;
}
