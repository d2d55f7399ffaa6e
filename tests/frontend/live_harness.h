// Live front ends in real display servers: a child process of this test
// program shows a known screen through a front end (in tmux or under Xvfb)
// and the parent looks at it from outside.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

// A program on PATH.
bool have_program(const std::string& name);
// Runs a shell command; its standard output.
std::string shell_output(const std::string& command);
// Quotes a word for the shell.
std::string shell_quote(const std::string& word);
// Polls `ready` until it holds or about `seconds` have passed.
bool eventually(const std::function<bool()>& ready, int seconds = 20);

// A child process, killed (if still there) and reaped on destruction.
class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env);
  ~ChildProcess();
  pid_t pid() const { return pid_; }
  // Exit status once it has ended (-1 while it runs).
  int poll_exit();

 private:
  pid_t pid_ = -1;
  int status_ = -1;
};

// A private tmux server with one session running `command`.
class TmuxSession {
 public:
  TmuxSession(int columns, int rows, const std::string& command);
  ~TmuxSession();
  std::string tmux(const std::string& args) const;  // "tmux -L <socket> <args>"
  std::string capture() const;                        // the pane's text
  std::string format(const std::string& fmt) const;   // display-message -p
  void send(const std::string& keys) const;           // send-keys

 private:
  std::string socket_;
};

// A private X server.
class XServer {
 public:
  XServer();
  ~XServer();
  bool running() const { return !display_.empty(); }
  const std::string& display() const { return display_; }
  std::string run(const std::string& command) const;  // with DISPLAY set

 private:
  std::string display_;
  ChildProcess* server_ = nullptr;
};

// The known screen of the child: texts, a double-width character, hostile
// control bytes in text cells, a reverse bar, graphics and a palette.
void paint_live_test_screen();

// Whether this process is the child of a live test ("terminal", "window").
std::string live_child_role();
// Path of this test program (for starting the child).
std::string self_path();
