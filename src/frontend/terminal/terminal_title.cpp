#include "frontend/terminal/terminal_title.h"

#include <ncursesw/curses.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace frontend {

namespace {

const char* capability(const char* name) {
  const char* s = tigetstr(name);
  return s && s != reinterpret_cast<const char*>(-1) ? s : nullptr;
}

bool nonempty_env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// xterm's descendants and the multiplexers take OSC 2; so do the terminals
// that announce themselves (macOS Terminal, iTerm2, WezTerm, VTE's family),
// whatever TERM they set. ncurses' XT flag says the same of a terminfo entry.
bool takes_osc_title() {
  if (tigetflag("XT") > 0) return true;
  if (nonempty_env("TERM_PROGRAM") || nonempty_env("VTE_VERSION")) return true;
  const char* term = std::getenv("TERM");
  if (!term) return false;
  for (const char* family : {"xterm", "tmux", "screen", "rxvt"})
    if (std::strncmp(term, family, std::strlen(family)) == 0) return true;
  return false;
}

}  // namespace

TerminalTitle terminal_title(bool utf8) {
  const std::string text = utf8 ? "VELDOR — F1: キー一覧" : "VELDOR - F1: keys";
  std::string_view to, from;  // tiparm's result lives until its next call
  const char* tsl = capability("tsl");
  const char* fsl = capability("fsl");
  if (tsl && fsl) {
    to = tiparm(tsl, 0);
    from = fsl;
  } else if (takes_osc_title()) {
    to = "\x1b]2;";
    from = "\a";
  } else {
    return {};
  }
  // CSI 22;0t pushes icon and window title, CSI 23;0t pops them (xterm,
  // tmux, VTE); a terminal without the stack ignores both.
  TerminalTitle title;
  title.show.append("\x1b[22;0t").append(to).append(text).append(from);
  title.give_back.append(to).append(from).append("\x1b[23;0t");
  return title;
}

}  // namespace frontend
