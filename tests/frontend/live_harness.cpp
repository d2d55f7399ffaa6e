#include "live_harness.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/machine.h"

bool have_program(const std::string& name) {
  return !shell_output("command -v " + shell_quote(name) + " 2>/dev/null").empty();
}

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
  for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

bool eventually(const std::function<bool()>& ready, int seconds) {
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
    for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
}

int ChildProcess::poll_exit() {
  if (status_ >= 0 || pid_ <= 0) return status_;
  int st = 0;
  if (waitpid(pid_, &st, WNOHANG) == pid_) status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  return status_;
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && poll_exit() < 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

TmuxSession::TmuxSession(int columns, int rows, const std::string& command) {
  static int sessions = 0;
  socket_ = "veldor-test-" + std::to_string(getpid()) + "-" + std::to_string(++sessions);
  tmux("-f /dev/null new-session -d -x " + std::to_string(columns) + " -y " +
       std::to_string(rows) + " " + shell_quote(command) + " \\; set-option -g remain-on-exit on");
}

TmuxSession::~TmuxSession() { tmux("kill-server"); }

std::string TmuxSession::tmux(const std::string& args) const {
  return shell_output("tmux -L " + socket_ + " " + args + " 2>/dev/null");
}

std::string TmuxSession::capture() const { return tmux("capture-pane -p"); }

std::string TmuxSession::format(const std::string& fmt) const {
  std::string s = tmux("display-message -p " + shell_quote(fmt));
  while (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

void TmuxSession::send(const std::string& keys) const { tmux("send-keys " + keys); }

XServer::XServer() {
  if (!have_program("Xvfb") || !have_program("xdotool")) return;
  for (int n = 90 + getpid() % 50; n < 200; ++n) {
    if (std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
    std::string d = ":" + std::to_string(n);
    server_ = new ChildProcess({"Xvfb", d, "-screen", "0", "1600x1000x24", "-nolisten", "tcp"}, {});
    display_ = d;
    if (eventually([&] { return run("xdotool getdisplaygeometry").find("1600") == 0; }, 10))
      return;
    delete server_;
    server_ = nullptr;
    display_.clear();
  }
}

XServer::~XServer() { delete server_; }

std::string XServer::run(const std::string& command) const {
  return shell_output("DISPLAY=" + display_ + " " + command + " 2>/dev/null");
}

void paint_live_test_screen() {
  pc98::reset_machine();
  auto& m = pc98::machine();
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
  m.text.chars[81] = 0xC114;
  m.text.attrs[80] = m.text.attrs[81] = 0xC1;
  // Bytes a terminal would obey if they reached it raw.
  put(3, 0, "\x1b]2;PWNED\x07\x1b[2J\x1b" "c\x0e\x9b" "31m<", 0xE1);
  put(4, 10, " BAR ", 0xE1 | pc98::kAttrReverse);
  m.crt_cursor_hide();
  auto& g = m.graphics;
  g.palette = {0x000, 0x00F, 0x0F0, 0x0FF, 0xF00, 0xF0F, 0xFF0, 0xFFF,
               0x777, 0x00A, 0x0A0, 0x0AA, 0xA00, 0xA0A, 0xAA0, 0xAAA};
  for (int y = 160; y < 400; ++y)
    for (int x = 320; x < 640; ++x) g.set_dot(x, y, 1 + (x / 40 + y / 48) % 15);
}

std::string live_child_role() {
  const char* r = std::getenv("VELDOR_LIVE_CHILD");
  return r ? r : "";
}

std::string self_path() { return std::filesystem::read_symlink("/proc/self/exe").string(); }
