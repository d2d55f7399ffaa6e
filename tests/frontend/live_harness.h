// Live front ends in real display servers: a child process of this test
// program shows a known screen through a front end (in tmux or under Xvfb)
// and the parent looks at it from outside.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

// For children under the leak checker: the system libraries' own leaks.
inline const std::string kLsanOptions =
    std::string("LSAN_OPTIONS=suppressions=") + VELDOR_SOURCE_DIR + "/tests/frontend/lsan.supp";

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

// A display number no X server answers on.
std::string unused_display();

// Where a window is on the screen and how large it is.
struct WindowGeometry {
  int x = -1, y = -1, width = 0, height = 0;
  bool operator==(const WindowGeometry&) const = default;
};

// A private X server with one screen of that size.
class XServer {
 public:
  explicit XServer(int width = 1600, int height = 1000);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  bool running() const { return !display_.empty(); }
  const std::string& display() const { return display_; }
  std::string run(const std::string& command) const;  // with DISPLAY set
  bool focus(const std::string& window) const;        // gives it the keyboard
  // Asks the window to close, as a window manager's close button does
  // (WM_DELETE_WINDOW); false when libX11 cannot be had.
  bool ask_to_close(const std::string& window) const;
  // Asks the window manager to maximise the window (_NET_WM_STATE), as its
  // maximise button does; false when libX11 cannot be had.
  bool ask_to_maximise(const std::string& window) const;
  // Starts a window manager (openbox) and waits until it manages the
  // screen; false when none is installed or it does not come up.
  bool start_window_manager();
  WindowGeometry geometry(const std::string& window) const;
  // The screen, or one window, as ImageMagick's PPM; "" when it cannot be had.
  std::string screenshot(const std::string& window = "root") const;

 private:
  std::string display_;
  pid_t server_ = -1;
  pid_t manager_ = -1;
};

// The known screen of the child: texts, a double-width character, hostile
// control bytes in text cells, a reverse bar, graphics and a palette.
void paint_live_test_screen();

// Whether this process is the child of a live test ("terminal", "window").
std::string live_child_role();
// Path of this test program (for starting the child).
std::string self_path();
