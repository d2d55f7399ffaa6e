// The launcher: options, the front end, the machine, then the program.
#include <getopt.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/headless/headless_frontend.h"
#include "frontend/key_script.h"
#include "frontend/open_live_frontend.h"
#include "frontend/window/window_fit.h"
#include "frontend/window/window_options.h"
#include "platform/dos/codepage.h"
#include "platform/dos/drives.h"
#include "platform/machine.h"
#include "render/cell_text.h"
#include "render/compositor.h"
#include "render/png_writer.h"
#include "shell/program_main.h"

namespace {

// Headless is handled in main itself; run_live translates the other three into the live front
// end's own kinds.
enum class FrontEndKind { Automatic, Window, Terminal, Headless };

// Filled by parse_options, then changed once more by start_in, which makes the dump and drive
// paths absolute. An empty dump path means that dump is not wanted.
struct Options {
  FrontEndKind kind = FrontEndKind::Automatic;
  int scale = frontend::kScaleAutomatic;
  bool fullscreen = false;
  frontend::AmbiguousWidth ambiguous = frontend::AmbiguousWidth::Detect;
  frontend::PixelMode pixels = frontend::PixelMode::Detect;
  bool clipboard = true;
  std::string keys;
  // Read by the headless run alone; without a value that run starts from the machine's present
  // time.
  std::optional<pc98::DateTime> clock;
  std::string dump_text;
  std::string dump_png;
  std::vector<std::pair<char, std::string>> drives;
  std::string start_dir;  // empty: where the launcher was started
};

// The %c after the seconds catches anything left over: "2024-01-02 03:04:05" converts 6 items and
// passes, while the same text with an "x" behind it converts 7 and is refused. A text that breaks
// off early gives fewer than 6.
std::optional<pc98::DateTime> parse_clock(const std::string& s) {
  pc98::DateTime d;
  char tail = 0;
  if (std::sscanf(s.c_str(), "%d-%d-%d %d:%d:%d%c", &d.year, &d.month, &d.day, &d.hour,
                  &d.minute, &d.second, &tail) != 6)
    return std::nullopt;
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31 || d.hour < 0 || d.hour > 23 ||
      d.minute < 0 || d.minute > 59 || d.second < 0 || d.second > 59 || d.year < 1980 ||
      d.year > 2099)
    return std::nullopt;
  return d;
}

// The README's option table, short.
constexpr const char* kUsage =
    "usage: veldor [OPTION]... [DIR]\n"
    "Starts VELDOR in DIR (the current directory when none is given): its\n"
    "collections, extraction files, exports, shuffled files, clips and settings\n"
    "are written there.\n"
    "\n"
    "  --window          the window front end (SDL2)\n"
    "  --terminal        the terminal front end (ncursesw)\n"
    "  --headless        no display: run the key script, write the dumps\n"
    "  --scale N|fit     window: a whole scale, 1 to 8, or fit the window keeping\n"
    "                    the 8:5 shape; by default a whole scale where one fills\n"
    "                    most of the desktop, fitting otherwise\n"
    "  --fullscreen      start the window in full screen\n"
    "  --ambiguous narrow|wide  how the terminal draws ambiguous-width characters\n"
    "                    (found out by asking the terminal when not given)\n"
    "  --pixels auto|sixel|cells  how the terminal shows the graphic screen: the\n"
    "                    picture in sixel graphics, or coloured cells; auto asks it\n"
    "  --clipboard on|off  clipped columns also go to the clipboard (default on)\n"
    "  --keys SCRIPT     keys typed first, e.g. '{down}{enter}{wait:3}'\n"
    "  --keys-file FILE  the same, read from a file\n"
    "  --clock '...'     the time of day of a headless run, 'YYYY-MM-DD HH:MM:SS'\n"
    "  --dump-text FILE  the text screen when the script is used up (or the program ends)\n"
    "  --dump-png FILE   the composed 640x400 screen as PNG, at the same moment\n"
    "  --drive X=DIR     maps drive letter X to a host directory\n"
    "  -h, --help        this list\n"
    "  -V, --version     the version\n"
    "\n"
    "Without a front-end option the window opens when a display can be opened,\n"
    "the terminal otherwise.\n";

// The launcher's own failures: a wrong option, a dump not written (a run
// without its dumps has not done what it was asked, however the program ended).
constexpr int kLauncherFailed = 2;

// Ends the process through std::exit, which does not destroy the locals of the functions still
// running. Code that must clean up, such as an open front end, has to do so before calling it.
[[noreturn]] void fail(const std::string& message) {
  std::cerr << "veldor: " << message << "\n";
  std::exit(kLauncherFailed);
}

[[noreturn]] void fail_usage(const std::string& message) {
  std::cerr << "veldor: " << message << "\nTry 'veldor --help' for more information.\n";
  std::exit(kLauncherFailed);
}

int parse_scale(const std::string& value) {
  if (value == "fit") return frontend::kScaleFit;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it, so an older error would make a good
  // number look bad.
  errno = 0;
  const long n = std::strtol(value.c_str(), &end, 10);
  // The end pointer refuses "3x", which stops at the 'x', and errno refuses a number too long for
  // a long. The range test comes before the cast to int, so the cast cannot lose digits.
  if (value.empty() || *end != '\0' || errno != 0 || n < 1 || n > frontend::kMaxWindowScale)
    fail("--scale takes 1 to 8 or fit, not '" + value + "'");
  return static_cast<int>(n);
}

std::string read_key_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("cannot read key file " + path);
  std::ostringstream ss;
  // An empty file puts ss in a failed state because nothing was copied, but str() still gives an
  // empty text, which means no keys.
  ss << in.rdbuf();
  std::string text = ss.str();
  // A trailing line end of the file is not a key.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

Options parse_options(int argc, char** argv) {
  // The values start at 256, above any character code, so a long option cannot be mistaken for
  // 'h', 'V', ':' or the '?' that getopt_long returns for an unknown option.
  enum : int {
    kWindow = 256, kTerminal, kHeadless, kScale, kFullscreen, kAmbiguous, kKeys, kKeysFile,
    kClock, kDumpText, kDumpPng, kDrive, kPixels, kClipboard
  };
  static const option kLong[] = {
      {"window", no_argument, nullptr, kWindow},
      {"terminal", no_argument, nullptr, kTerminal},
      {"headless", no_argument, nullptr, kHeadless},
      {"scale", required_argument, nullptr, kScale},
      {"fullscreen", no_argument, nullptr, kFullscreen},
      {"ambiguous", required_argument, nullptr, kAmbiguous},
      {"pixels", required_argument, nullptr, kPixels},
      {"clipboard", required_argument, nullptr, kClipboard},
      {"keys", required_argument, nullptr, kKeys},
      {"keys-file", required_argument, nullptr, kKeysFile},
      {"clock", required_argument, nullptr, kClock},
      {"dump-text", required_argument, nullptr, kDumpText},
      {"dump-png", required_argument, nullptr, kDumpPng},
      {"drive", required_argument, nullptr, kDrive},
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'V'},
      {nullptr, 0, nullptr, 0},
  };
  Options o;
  opterr = 0;  // said here, in the launcher's own words
  for (;;) {
    // The leading ':' makes a missing value come back as ':' instead of '?', which lets the two
    // get different messages. GNU getopt_long moves operands behind the options unless
    // POSIXLY_CORRECT is set, so options may also follow DIR.
    const int c = getopt_long(argc, argv, ":hV", kLong, nullptr);
    if (c == -1) break;
    // optarg is null for an option without a value, and a std::string must not be built from a
    // null pointer.
    const std::string value = optarg ? optarg : "";
    switch (c) {
      case 'h':
        std::cout << kUsage;
        std::exit(0);
      case 'V':
        std::cout << "veldor " VELDOR_VERSION "\n";
        std::exit(0);
      case kWindow: o.kind = FrontEndKind::Window; break;
      case kTerminal: o.kind = FrontEndKind::Terminal; break;
      case kHeadless: o.kind = FrontEndKind::Headless; break;
      case kScale: o.scale = parse_scale(value); break;
      case kFullscreen: o.fullscreen = true; break;
      case kAmbiguous:
        if (value == "narrow") o.ambiguous = frontend::AmbiguousWidth::Narrow;
        else if (value == "wide") o.ambiguous = frontend::AmbiguousWidth::Wide;
        else fail("--ambiguous takes narrow or wide");
        break;
      case kPixels:
        if (value == "auto") o.pixels = frontend::PixelMode::Detect;
        else if (value == "sixel") o.pixels = frontend::PixelMode::Sixel;
        else if (value == "cells") o.pixels = frontend::PixelMode::Cells;
        else fail("--pixels takes auto, sixel or cells");
        break;
      case kClipboard:
        if (value == "on") o.clipboard = true;
        else if (value == "off") o.clipboard = false;
        else fail("--clipboard takes on or off");
        break;
      // Keys are appended, not replaced: --keys and --keys-file can be mixed and repeated, and
      // their scripts run together in command-line order.
      case kKeys: o.keys += value; break;
      case kKeysFile: o.keys += read_key_file(value); break;
      case kClock:
        o.clock = parse_clock(value);
        if (!o.clock) fail("--clock takes 'YYYY-MM-DD HH:MM:SS'");
        break;
      case kDumpText: o.dump_text = value; break;
      case kDumpPng: o.dump_png = value; break;
      case kDrive:
        // The shortest accepted value has 3 characters, as in "a=x". The cast to unsigned char is
        // needed because isalpha is undefined for negative char values.
        if (value.size() < 3 || value[1] != '=' || !std::isalpha(static_cast<unsigned char>(value[0])))
          fail("--drive takes X=DIR");
        // "a=/tmp" is kept as 'A' with "/tmp". Mapping waits until main has set up the drives, so
        // nothing is checked against the disk here.
        o.drives.emplace_back(static_cast<char>(std::toupper(static_cast<unsigned char>(value[0]))),
                              value.substr(2));
        break;
      case ':':
        fail_usage(std::string(argv[optind - 1]) + " needs a value");
      default:
        // optopt is 0 for a long option that is not ours: argv names it.
        fail_usage(optopt ? std::string("unknown option -") + static_cast<char>(optopt)
                          : "unknown option " + std::string(argv[optind - 1]));
    }
  }
  // After the loop optind stands at the first operand. One is taken as DIR; a second one is an
  // error rather than being ignored.
  if (optind < argc) o.start_dir = argv[optind++];
  if (optind < argc) fail_usage(std::string("one directory to start in, not also ") + argv[optind]);
  return o;
}

// False, after saying which, when a dump could not be written.
bool write_dumps(const Options& o) {
  auto& m = pc98::machine();
  // A failed text dump does not stop the PNG from being tried, so one call can report both.
  bool ok = true;
  if (!o.dump_text.empty()) {
    std::ofstream out(o.dump_text, std::ios::binary);
    out << render::text_dump(m);
    out.close();  // a full disk shows only when the last bytes go out
    // This one test also covers a file that could not be opened, since the stream then stays
    // failed through the writing and closing.
    if (!out) {
      std::cerr << "veldor: cannot write " << o.dump_text << "\n";
      ok = false;
    }
  }
  if (!o.dump_png.empty()) {
    render::Frame frame;
    render::compose(m, true, frame);
    if (!render::write_png(o.dump_png, frame)) {
      std::cerr << "veldor: cannot write " << o.dump_png << "\n";
      ok = false;
    }
  }
  return ok;
}

std::string host_cwd() {
  std::vector<char> buf(4096);
  // A path that does not fit gives ERANGE and the buffer doubles, from 4096 to 8192 and so on.
  // Other errors, such as a removed directory, end the launcher, as a larger buffer would not
  // help.
  while (!getcwd(buf.data(), buf.size())) {
    if (errno != ERANGE) fail("cannot read the current directory");
    buf.resize(buf.size() * 2);
  }
  return buf.data();
}

// DIR of the command line becomes the current directory; the paths given
// beside it are still taken from where the launcher was started.
void start_in(Options& o) {
  // Must be read before chdir below, or the relative paths would be joined to the new directory.
  // The key file needs no such care: parse_options has read it already.
  const std::string from = host_cwd();
  auto absolute = [&](std::string& path) {
    // Started in /home/u, "out.png" becomes "/home/u/out.png". An empty path stays empty, because
    // a prefix would turn "no dump" into a file name.
    if (!path.empty() && path[0] != '/') path = from + "/" + path;
  };
  absolute(o.dump_text);
  absolute(o.dump_png);
  for (auto& drive : o.drives) absolute(drive.second);
  if (chdir(o.start_dir.c_str()) != 0) fail("cannot start in " + o.start_dir + ": " + std::strerror(errno));
}

void print_console_output() {
  // What the program wrote to the DOS console goes to the host's output too.
  auto& m = pc98::machine();
  if (!m.console_output().empty()) {
    auto text = dos::cp932_to_utf8(m.console_output());
    // If the conversion gives no text, the bytes are printed as they are rather than dropped.
    std::cout << (text ? *text : m.console_output()) << std::flush;
  }
}

// A person at the keyboard: the window or the terminal, the real clock.
int run_live(const Options& o, frontend::KeyScript script) {
  frontend::LiveOptions live;
  live.kind = o.kind == FrontEndKind::Window     ? frontend::LiveOptions::Kind::Window
              : o.kind == FrontEndKind::Terminal ? frontend::LiveOptions::Kind::Terminal
                                                 : frontend::LiveOptions::Kind::Automatic;
  live.scale = o.scale;
  live.fullscreen = o.fullscreen;
  live.ambiguous = o.ambiguous;
  live.pixels = o.pixels;
  live.clipboard = o.clipboard;
  // start_in has run by now, so this is DIR when one was given.
  live.screenshot_dir = host_cwd();
  live.keys = std::move(script);
  std::string error;
  auto fe = frontend::open_live_frontend(std::move(live), &error);
  if (!fe) fail(error);
  // A front end that is not ready ends the run with code 0: the program is not started and no
  // dumps are written.
  if (!fe->ready_to_start()) return 0;

  const int code = run_program(*fe).exit_code;
  fe.reset();  // the terminal is given back before anything is printed
  const bool dumped = write_dumps(o);
  print_console_output();
  // A failed dump outweighs the program's own exit code, so a script calling the launcher can
  // notice it.
  return dumped ? code : kLauncherFailed;
}

}  // namespace

int main(int argc, char** argv) {
  Options o = parse_options(argc, argv);
  // Past a file-size limit a write fails (EFBIG) and is told as on a full
  // disk, instead of the process being killed mid-line.
  std::signal(SIGXFSZ, SIG_IGN);
  // Every text of the program passes through them.
  if (!dos::codepage_ready()) {
    std::fprintf(stderr, "veldor: the C library cannot convert between Shift-JIS (CP932) and UTF-8 "
                         "(its gconv modules are missing or broken)\n");
    return 1;
  }
  frontend::KeyScript script;
  std::string error;
  // A faulty script is reported here, before the directory changes or a display opens.
  if (!frontend::parse_key_script(o.keys, script, &error)) fail(error);

  // Has to come before drives_init, which is given the current directory.
  if (!o.start_dir.empty()) start_in(o);
  auto& m = pc98::machine();
  dos::drives_init(host_cwd());
  for (const auto& [letter, dir] : o.drives)
    if (!dos::map_drive(letter, dir)) fail(std::string("cannot map drive ") + letter);

  if (o.kind != FrontEndKind::Headless) return run_live(o, std::move(script));

  // The virtual clock is set before run_program, so the program starts at the chosen time. A live
  // run has returned above and keeps the real clock.
  m.use_virtual_clock(o.clock.value_or(m.now()));
  frontend::HeadlessFrontEnd fe(std::move(script));
  // Three states: empty while no dump has been tried, then true or false for how it went.
  std::optional<bool> dumped;
  // The callback holds o and dumped by reference, so both must stay alive while run_program can
  // call it.
  fe.on_script_end([&] { dumped = write_dumps(o); });
  const int code = run_program(fe).exit_code;
  // Reached without a dump when the program ends before its script does. A dump already made is
  // kept, since a second one would replace the screen of the script's end with a later one.
  if (!dumped) dumped = write_dumps(o);

  print_console_output();
  return *dumped ? code : kLauncherFailed;
}
