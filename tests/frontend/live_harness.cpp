/*
 * Runs and observes front ends from outside. Shell commands carry most of the work: the tmux and X
 * helpers build a command line, run it under a time limit and read its standard output, where an
 * empty string also stands for failure. Long-lived processes are forked directly, and their owners
 * stop and reap them on destruction. Since display servers answer in their own time, results are
 * polled for rather than expected at once. The known screen is painted straight into the machine's
 * text and graphics memory.
 */
#include "live_harness.h"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "platform/machine.h"

bool have_program(const std::string& name) {
  return !shell_output("command -v " + shell_quote(name) + " 2>/dev/null").empty();
}

// Reads until the command closes its output, zero bytes included, and drops its exit status; a
// command that cannot start looks the same as one that prints nothing.
std::string shell_output(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  pclose(p);
  return out;
}

std::string shell_quote(const std::string& word) {
  std::string q = "'";
  // A single quote cannot stand inside single quotes, so the word is closed, an escaped quote
  // added and the word reopened: it's becomes 'it'\''s'.
  for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

bool eventually(const std::function<bool()>& ready, int seconds) {
  // Twenty tries of 50 ms make a second, so 20 seconds are 400 tries. Time spent inside `ready`
  // comes on top, so slow checks stretch the wait.
  for (int i = 0; i < seconds * 20; ++i) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return ready();
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& env) {
  pid_ = fork();
  if (pid_ == 0) {
    // putenv keeps the pointer instead of copying, which holds here because the strings live in
    // the child's memory until exec replaces it.
    for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when exec fails. _exit leaves out the exit handlers and stream buffers
    // inherited from the test program; 127 is the shell's code for a command not found.
    _exit(127);
  }
}

int ChildProcess::poll_exit() {
  // A child can be reaped only once, so the first status found is kept and returned from then on.
  // Death by a signal counts as 128 plus its number: SIGKILL, 9, gives 137.
  if (status_ >= 0 || pid_ <= 0) return status_;
  int st = 0;
  if (waitpid(pid_, &st, WNOHANG) == pid_) status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  return status_;
}

ChildProcess::~ChildProcess() {
  // poll_exit comes first because a reaped process's number may already belong to another process,
  // which must not be killed.
  if (pid_ > 0 && poll_exit() < 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

TmuxSession::TmuxSession(int columns, int rows, const std::string& command) {
  static int sessions = 0;
  // The process number and a counter keep sessions apart, both within one test program and between
  // several running at once.
  socket_ = "veldor-test-" + std::to_string(getpid()) + "-" + std::to_string(++sessions);
  // The escaped semicolon reaches tmux as its own command separator. remain-on-exit keeps the
  // pane, so its last text can still be captured after the command ends.
  tmux("-f /dev/null new-session -d -x " + std::to_string(columns) + " -y " +
       std::to_string(rows) + " " + shell_quote(command) + " \\; set-option -g remain-on-exit on");
}

TmuxSession::~TmuxSession() { tmux("kill-server"); }

std::string TmuxSession::tmux(const std::string& args) const {
  // `args` goes to the shell as it is, so callers must quote words in it. After 20 seconds tmux is
  // asked to stop, and 2 seconds later it is killed.
  return shell_output("timeout -k 2 20 tmux -L " + socket_ + " " + args + " 2>/dev/null");
}

std::string TmuxSession::capture() const { return tmux("capture-pane -p"); }

std::string TmuxSession::format(const std::string& fmt) const {
  std::string s = tmux("display-message -p " + shell_quote(fmt));
  while (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

void TmuxSession::send(const std::string& keys) const { tmux("send-keys " + keys); }

std::string unused_display() {
  // Looks only for socket files and reserves nothing, so the number is free just at the moment of
  // the check.
  int n = 97;
  while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) ++n;
  return ":" + std::to_string(n);
}

XServer::XServer(int width, int height) {
  // On each early return display_ stays empty, which is how running() reports that there is no
  // server.
  if (!have_program("Xvfb") || !have_program("xdotool")) return;
  // The server picks a free display itself and tells us its number, so
  // tests running side by side never share one.
  int fds[2];
  if (pipe(fds) != 0) return;
  server_ = fork();
  if (server_ == 0) {
    // The server is told to write its number to descriptor 3. If the pipe already used 3 for
    // either end, that descriptor now is the write end and must stay open, hence the two checks.
    dup2(fds[1], 3);
    if (fds[0] != 3) close(fds[0]);
    if (fds[1] != 3) close(fds[1]);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // -noreset: a server that resets when its last client leaves refuses
    // whoever connects in that moment, as the program does right after the
    // harness's own checks.
    execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", screen.c_str(), "-nolisten", "tcp",
           "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  // With the parent's copy of the write end closed, a server that dies early ends the read at once
  // instead of using up the poll's 10 seconds.
  close(fds[1]);
  std::string number;
  struct pollfd pfd = {fds[0], POLLIN, 0};
  // The number may come in pieces; the newline marks it as complete.
  while (number.find('\n') == std::string::npos && poll(&pfd, 1, 10000) > 0) {
    char buf[16];
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    number.append(buf, static_cast<size_t>(n));
  }
  close(fds[0]);
  if (number.find('\n') == std::string::npos) return;
  display_ = ":" + number.substr(0, number.find('\n'));
  const std::string size = std::to_string(width) + " " + std::to_string(height) + "\n";
  // A known number does not yet prove a usable display, so a client must read back the size first.
  // On failure only display_ is cleared; server_ stays for the destructor to stop.
  if (!eventually([&] { return run("xdotool getdisplaygeometry") == size; }, 10)) display_.clear();
}

XServer::~XServer() {
  // The window manager goes first, while the display it is connected to still exists.
  if (manager_ > 0) {
    kill(manager_, SIGTERM);
    waitpid(manager_, nullptr, 0);
  }
  if (server_ > 0) {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }
}

std::string XServer::run(const std::string& command) const {
  // No tool may hang a test: each gets its time and is stopped after it.
  return shell_output("DISPLAY=" + display_ + " timeout -k 2 20 " + command + " 2>/dev/null");
}

bool XServer::focus(const std::string& window) const {
  return eventually([&] {
    // Asked again on every try, since a request made too early may have no effect.
    run("xdotool windowfocus " + window);
    std::string f = run("xdotool getwindowfocus");
    return f.substr(0, f.find('\n')) == window;
  }, 10);
}

bool XServer::start_window_manager() {
  if (!have_program("openbox")) return false;
  manager_ = fork();
  if (manager_ == 0) {
    setenv("DISPLAY", display_.c_str(), 1);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
    _exit(127);
  }
  // It has taken the screen once it publishes the desktops.
  return eventually([&] { return std::atoi(run("xdotool get_num_desktops").c_str()) > 0; });
}

WindowGeometry XServer::geometry(const std::string& window) const {
  // "Position: X,Y (screen: 0)" and "Geometry: WxH".
  std::string g = run("xdotool getwindowgeometry " + window);
  WindowGeometry w;
  size_t p = g.find("Position: "), s = g.find("Geometry: ");
  // Unreadable output gives the default geometry, -1,-1 and 0x0. Below, a fresh value is returned
  // because a failed scan may have filled some fields already.
  if (p == std::string::npos || s == std::string::npos) return w;
  if (std::sscanf(g.c_str() + p, "Position: %d,%d", &w.x, &w.y) != 2 ||
      std::sscanf(g.c_str() + s, "Geometry: %dx%d", &w.width, &w.height) != 2)
    return {};
  return w;
}

std::string XServer::screenshot(const std::string& window) const {
  if (!have_program("import")) return "";
  return run("import -window " + window + " -depth 8 ppm:-");
}

namespace {

// Sends a client message about `window` through libX11 (loaded here, as the
// tests link none): to the window itself, or to the root for the window
// manager. `fill` sets its data, given a way to name atoms.
bool send_client_message(const std::string& display, const std::string& window, bool to_root,
                         const char* type,
                         const std::function<void(long* data, const std::function<long(const char*)>& atom)>& fill) {
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  if (!x11) return false;
  auto open_display = reinterpret_cast<Display* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
  auto root_window = reinterpret_cast<Window (*)(Display*)>(dlsym(x11, "XDefaultRootWindow"));
  auto intern = reinterpret_cast<Atom (*)(Display*, const char*, Bool)>(dlsym(x11, "XInternAtom"));
  auto send = reinterpret_cast<Status (*)(Display*, Window, Bool, long, XEvent*)>(dlsym(x11, "XSendEvent"));
  auto flush = reinterpret_cast<int (*)(Display*)>(dlsym(x11, "XFlush"));
  auto close_display = reinterpret_cast<int (*)(Display*)>(dlsym(x11, "XCloseDisplay"));
  bool sent = false;
  if (open_display && root_window && intern && send && flush && close_display) {
    if (Display* d = open_display(display.c_str())) {
      XEvent ev{};
      ev.xclient.type = ClientMessage;
      ev.xclient.window = std::stoul(window);
      ev.xclient.message_type = intern(d, type, False);
      // Format 32 means the data is passed as longs, even where a long has 64 bits.
      ev.xclient.format = 32;
      fill(ev.xclient.data.l, [&](const char* name) { return static_cast<long>(intern(d, name, False)); });
      // The mask on the root selects the window manager; an empty mask sends the event to the
      // client that created the window. A nonzero result says the request was formed, not that
      // anyone acted on it.
      sent = to_root ? send(d, root_window(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &ev) != 0
                     : send(d, ev.xclient.window, False, NoEventMask, &ev) != 0;
      flush(d);
      close_display(d);
    }
  }
  dlclose(x11);
  return sent;
}

}  // namespace

bool XServer::ask_to_close(const std::string& window) const {
  return send_client_message(display_, window, false, "WM_PROTOCOLS", [](long* data, const auto& atom) {
    data[0] = atom("WM_DELETE_WINDOW");
    data[1] = CurrentTime;
  });
}

bool XServer::ask_to_maximise(const std::string& window) const {
  // The window manager takes it from the root, as the desktop standard says.
  return send_client_message(display_, window, true, "_NET_WM_STATE", [](long* data, const auto& atom) {
    data[0] = 1;  // add
    data[1] = atom("_NET_WM_STATE_MAXIMIZED_VERT");
    data[2] = atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    data[3] = 1;  // from an application
  });
}

void paint_live_test_screen() {
  pc98::reset_machine();
  auto& m = pc98::machine();
  // Writes one byte to a cell without wrapping or checking bounds; row 4, column 10 starts at cell
  // 330.
  auto put = [&](int row, int col, const std::string& s, uint16_t attr) {
    for (size_t i = 0; i < s.size(); ++i) {
      size_t cell = static_cast<size_t>(row * 80 + col) + i;
      m.text.chars[cell] = static_cast<unsigned char>(s[i]);
      m.text.attrs[cell] = attr;
    }
  };
  put(0, 0, "VELDOR LIVE TEST", 0xE1);
  // 漢 (JIS 0x3441) in yellow.
  m.text.chars[80] = 0x4114;
  // The right half has the left half's code with 0x8000 added. The left is the JIS low byte 0x41
  // above the high byte less 0x20, 0x34 - 0x20 = 0x14.
  m.text.chars[81] = 0xC114;
  m.text.attrs[80] = m.text.attrs[81] = 0xC1;
  // Bytes a terminal would obey if they reached it raw.
  put(3, 0, "\x1b]2;PWNED\x07\x1b[2J\x1b" "c\x0e\x9b" "31m<", 0xE1);
  put(4, 10, " BAR ", 0xE1 | pc98::kAttrReverse);
  m.crt_cursor_hide();
  auto& g = m.graphics;
  g.palette = {0x000, 0x00F, 0x0F0, 0x0FF, 0xF00, 0xF0F, 0xFF0, 0xFFF,
               0x777, 0x00A, 0x0A0, 0x0AA, 0xA00, 0xA0A, 0xAA0, 0xAAA};
  // Fills the lower right with blocks of colours 1 to 15, never 0: at (320, 160) it is 1 + (8 + 3)
  // % 15 = 12.
  for (int y = 160; y < 400; ++y)
    for (int x = 320; x < 640; ++x) g.set_dot(x, y, 1 + (x / 40 + y / 48) % 15);
}

std::string live_child_role() {
  // An unset and an empty variable both give "", meaning this is no child.
  const char* r = std::getenv("VELDOR_LIVE_CHILD");
  return r ? r : "";
}

std::string self_path() { return std::filesystem::read_symlink("/proc/self/exe").string(); }
