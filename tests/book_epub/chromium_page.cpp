/*
 * Starts Chromium with two pipes as its command channel and exchanges JSON messages over them,
 * each ended by a zero byte. The constructor forks the browser, finds its page and attaches to it;
 * the session id it gets back goes into page commands, and stays empty when the start failed. Page
 * loads, scripts and screenshots go through command(), which writes one request and reads until
 * the reply with its number arrives. Replies are searched as text rather than parsed, with
 * json_string_after taking one string out. A failure is noted in error_, which a later success
 * does not clear.
 */
#include "book_epub/chromium_page.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char kChromium[] = "/usr/bin/chromium";
// Bounds the wait for one reply and, separately, the whole wait in open() for a page to load.
constexpr int kReplyMs = 30000;

std::string json_quoted(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// The lead byte tells the length and each further byte carries six bits: U+3042 (あ) gives E3 81
// 82.
void append_utf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Each character adds six bits and a byte is taken off the top as soon as eight are there: "TW" is
// 19 and 22, together 1238, and 1238 >> 4 is 77, "M", with four bits waiting. Padding and other
// characters are skipped, and bits left at the end are dropped.
std::string base64_decode(const std::string& text) {
  std::string out;
  unsigned bits = 0;
  int count = 0;
  for (char c : text) {
    int v;
    if (c >= 'A' && c <= 'Z') v = c - 'A';
    else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
    else if (c >= '0' && c <= '9') v = c - '0' + 52;
    else if (c == '+') v = 62;
    else if (c == '/') v = 63;
    else continue;
    bits = (bits << 6) | static_cast<unsigned>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  return out;
}

}  // namespace

// Takes the first place where the key, a colon and an opening quote stand together without spaces.
// A number, an object or a missing key therefore gives "", the same as an empty string.
std::string json_string_after(const std::string& json, const std::string& key) {
  const std::string start = "\"" + key + "\":\"";
  size_t at = json.find(start);
  if (at == std::string::npos) return "";
  std::string out;
  for (at += start.size(); at < json.size() && json[at] != '"'; ++at) {
    if (json[at] != '\\') {
      out += json[at];
      continue;
    }
    const char e = json[++at];
    switch (e) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'u': {
        unsigned code = static_cast<unsigned>(std::stoul(json.substr(at + 1, 4), nullptr, 16));
        at += 4;
        if (code >= 0xD800 && code < 0xDC00 && json.compare(at + 1, 2, "\\u") == 0) {
          const unsigned low = static_cast<unsigned>(std::stoul(json.substr(at + 3, 4), nullptr, 16));
          code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          at += 6;
        }
        append_utf8(out, code);
        break;
      }
      default: out += e;
    }
  }
  return out;
}

ChromiumPage::ChromiumPage(int width, int height) {
  // A browser that died answers a write with EPIPE, not a signal.
  std::signal(SIGPIPE, SIG_IGN);
  int in[2], out[2];
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    // Chromium reads commands on fd 3 and writes replies on fd 4; the
    // ends go above those first, so neither dup2 meets its own target.
    const int command_end = ::fcntl(in[0], F_DUPFD, 10);
    const int reply_end = ::fcntl(out[1], F_DUPFD, 10);
    ::dup2(command_end, 3);
    ::dup2(reply_end, 4);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 1);
    ::dup2(null, 2);
    const std::string size = "--window-size=" + std::to_string(width) + "," + std::to_string(height);
    const std::string profile = "--user-data-dir=" + profile_.str();
    ::execl(kChromium, kChromium, "--headless", "--no-sandbox", "--disable-gpu", "--remote-debugging-pipe",
            "--no-first-run", "--hide-scrollbars", "--allow-file-access-from-files", size.c_str(), profile.c_str(),
            "about:blank", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  // The browser's ends are closed on this side first; otherwise this process would hold the reply
  // pipe open itself and a read would not see end of file when the browser dies.
  to_browser_ = in[1];
  from_browser_ = out[0];
  if (pid_ < 0) return;
  const std::string targets = command("Target.getTargets", "{}", false);
  const size_t page = targets.find("\"type\":\"page\"");
  if (page == std::string::npos) {
    error_ = "no page: " + targets;
    return;
  }
  // The nearest brace before the type opens the object of that target, so the id read from there
  // belongs to the page and not to a target listed earlier.
  const size_t object = targets.rfind('{', page);
  const std::string id = json_string_after(targets.substr(object), "targetId");
  const std::string attached =
      command("Target.attachToTarget", "{\"targetId\":" + json_quoted(id) + ",\"flatten\":true}", false);
  session_ = json_string_after(attached, "sessionId");
}

ChromiumPage::~ChromiumPage() {
  if (to_browser_ >= 0) {
    // Sent without a session, so it also works when attaching to the page failed.
    command("Browser.close", "{}", false);
    ::close(to_browser_);
  }
  if (from_browser_ >= 0) ::close(from_browser_);
  if (pid_ > 0) {
    // Browser.close ends it; a hung one is ended after a while.
    for (int i = 0; i < 100; ++i) {
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return;
      ::usleep(50000);
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

// `params` must be finished JSON, as it goes in unquoted. A reply that reports an error is still
// returned whole, with error_ set; "" means that no reply came.
std::string ChromiumPage::command(const std::string& method, const std::string& params, bool to_page) {
  const int id = next_id_++;
  std::string message = "{\"id\":" + std::to_string(id) + ",\"method\":" + json_quoted(method) + ",\"params\":" + params;
  if (to_page) message += ",\"sessionId\":" + json_quoted(session_);
  message += "}";
  message += '\0';
  for (size_t sent = 0; sent < message.size();) {
    const ssize_t n = ::write(to_browser_, message.data() + sent, message.size() - sent);
    if (n <= 0) {
      error_ = "the browser is gone";
      return "";
    }
    sent += static_cast<size_t>(n);
  }
  // The comma ends the number, so request 1 does not take the reply to request 12. Events and late
  // replies to earlier requests do not match and are dropped.
  const std::string mine = "{\"id\":" + std::to_string(id) + ",";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReplyMs);
  for (;;) {
    for (size_t end = buffer_.find('\0'); end != std::string::npos; end = buffer_.find('\0')) {
      std::string reply = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      if (reply.compare(0, mine.size(), mine) == 0) {
        if (reply.find("\"error\":{") != std::string::npos) error_ = reply;
        return reply;
      }
    }
    // Worked out anew before each wait, so a stream of events cannot stretch the time limit.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd fd{from_browser_, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
      error_ = method + ": no reply";
      return "";
    }
    char chunk[65536];
    const ssize_t n = ::read(from_browser_, chunk, sizeof chunk);
    if (n <= 0) {
      error_ = method + ": the browser is gone";
      return "";
    }
    buffer_.append(chunk, static_cast<size_t>(n));
  }
}

// False as well when error_ holds something from an earlier command.
bool ChromiumPage::emulate_phone(int width, int height) {
  return !command("Emulation.setDeviceMetricsOverride", "{\"width\":" + std::to_string(width) + ",\"height\":" +
                                                            std::to_string(height) +
                                                            ",\"deviceScaleFactor\":2,\"mobile\":true}")
              .empty() &&
         error_.empty();
}

bool ChromiumPage::open(const std::string& url) {
  if (command("Page.navigate", "{\"url\":" + json_quoted(url) + "}").empty()) return false;
  // Events are not followed: the document says when it is whole.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReplyMs);
  while (std::chrono::steady_clock::now() < deadline) {
    if (evaluate("document.readyState") == "complete") return true;
    ::usleep(20000);
  }
  error_ = url + ": not loaded";
  return false;
}

// A script that throws still gets an ordinary reply, so the exception is looked for in its text. A
// result that is not a string gives "" without setting error_.
std::string ChromiumPage::evaluate(const std::string& expression) {
  const std::string reply =
      command("Runtime.evaluate", "{\"expression\":" + json_quoted(expression) + ",\"returnByValue\":true}");
  if (reply.find("\"exceptionDetails\"") != std::string::npos) {
    error_ = reply;
    return "";
  }
  return json_string_after(reply, "value");
}

std::string ChromiumPage::screenshot() {
  return base64_decode(json_string_after(command("Page.captureScreenshot", "{\"format\":\"png\"}"), "data"));
}
