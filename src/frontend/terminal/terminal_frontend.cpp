#include "frontend/terminal/terminal_frontend.h"

#include <ncursesw/curses.h>

#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <string>

#include "frontend/terminal/ambiguous_probe.h"
#include "frontend/terminal/clipboard_sequence.h"
#include "frontend/terminal/pixel_probe.h"
#include "frontend/terminal/terminal_keys.h"
#include "frontend/terminal/terminal_output.h"
#include "frontend/terminal/terminal_restore.h"
#include "render/cell_text.h"
#include "render/compositor.h"

namespace frontend {

namespace {

constexpr int kNeedRows = 25;
constexpr int kNeedColumns = 80;
constexpr int kEscDelayMs = 25;
constexpr int kMaxSleepMs = 1000;
// Long enough for a terminal across a slow link to answer; a terminal that
// never answers costs this once at start.
constexpr int kProbeTimeoutMs = 500;
// How long a terminal asked to grow gets to do it.
constexpr int kGrowWaitMs = 300;

bool locale_is_utf8() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

bool is_control(char32_t ch) {
  return ch < 0x20 || (ch >= 0x7F && ch < 0xA0) || (ch >= 0xD800 && ch < 0xE000) ||
         ch > 0x10FFFF;
}

bool is_box_drawing(char32_t ch) { return ch >= 0x2500 && ch <= 0x257F; }

const char* capability(const char* name) {
  const char* s = tigetstr(name);
  return s && s != reinterpret_cast<const char*>(-1) ? s : nullptr;
}

}  // namespace

TerminalFrontEnd::TerminalFrontEnd(KeyScript keys, TerminalOptions options)
    : LiveFrontEnd(std::move(keys), kMaxSleepMs), clipboard_(options.clipboard) {
  AmbiguousWidth ambiguous = options.ambiguous;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    throw std::runtime_error("standard input and output are not a terminal");
  // Only the character type: number formatting stays as the program expects.
  std::setlocale(LC_CTYPE, "");
  if (!locale_is_utf8()) std::setlocale(LC_CTYPE, "C.UTF-8");
  utf8_ = locale_is_utf8();

  struct termios saved {};
  tcgetattr(STDIN_FILENO, &saved);
  // Without UTF-8 nothing ambiguous is drawn.
  std::string typed;
  // A terminal that did not answer where its cursor is will not answer the
  // next questions either: it costs one wait, not two.
  bool answers = true;
  if (utf8_ && ambiguous == AmbiguousWidth::Detect)
    ambiguous = probe_ambiguous_width(STDIN_FILENO, STDOUT_FILENO, kProbeTimeoutMs, typed, &answers);
  ambiguous_ = utf8_ && ambiguous == AmbiguousWidth::Wide ? AmbiguousWidth::Wide : AmbiguousWidth::Narrow;
  // Asked also when sixel is given, for the cell size.
  if (options.pixels != PixelMode::Cells) {
    PixelProbe probe;
    if (answers) probe = probe_pixels(STDIN_FILENO, STDOUT_FILENO, kProbeTimeoutMs, typed);
    sixel_ = options.pixels == PixelMode::Sixel || probe.sixel;
    if (probe.cell_width > 0 && probe.cell_height > 0) {
      cell_width_ = probe.cell_width;
      cell_height_ = probe.cell_height;
    }
  }

  screen_ = newterm(nullptr, stdout, stdin);
  if (!screen_) throw std::runtime_error("the terminal cannot be driven (TERM unknown?)");
  set_term(screen_);
  cbreak();  // Ctrl+C still raises SIGINT: a clean end of the run
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  set_escdelay(kEscDelayMs);
  colours_.start();
  // ncurses has written what it writes on opening: the title follows it.
  title_ = terminal_title(utf8_);
  write_all(STDOUT_FILENO, title_.show);
  arm_terminal_restore(&saved, title_.give_back);
  // Keys typed while the terminal was being asked count as typed now.
  for (auto it = typed.rbegin(); it != typed.rend(); ++it) ungetch(static_cast<unsigned char>(*it));
}

TerminalFrontEnd::~TerminalFrontEnd() {
  disarm_terminal_restore();
  curs_set(1);
  endwin();
  write_all(STDOUT_FILENO, title_.give_back);
  delscreen(screen_);
  // Said once the terminal is the person's again, so that it stays there.
  const std::string notice = colours_notice(colours_.mode(), colours_.count());
  if (!notice.empty()) std::fputs(notice.c_str(), stderr);
}

bool TerminalFrontEnd::ready_to_start() {
  auto& m = pc98::machine();
  while (showing_too_small()) {
    sleep_for_input(kMaxSleepMs);
    read_keys();
    if (m.power_off_requested()) return false;
  }
  return true;
}

void TerminalFrontEnd::read_keys() {
  auto& m = pc98::machine();
  int ch;
  while ((ch = wgetch(stdscr)) != ERR) {
    if (ch == KEY_RESIZE) {
      resized_ = true;
      continue;
    }
    if (!large_enough()) {
      // Nothing to see, nothing taken: only the way out the message names.
      if (ch == 'q' || ch == 'Q') m.request_power_off();
      continue;
    }
    int code = machine_key_for_curses(ch);
    if (code < 0) continue;
    person_typed();
    m.key_push(static_cast<uint16_t>(code));
  }
  if (signals_.raised()) m.request_power_off();
}

bool TerminalFrontEnd::large_enough() const { return LINES >= kNeedRows && COLS >= kNeedColumns; }

// xterm and some others resize their window on CSI 8;rows;columns t; the
// rest ignore it. Asked once a run, then the size is looked at again.
void TerminalFrontEnd::ask_to_grow() {
  asked_to_grow_ = true;
  write_all(STDOUT_FILENO, "\x1b[8;" + std::to_string(std::max(LINES, kNeedRows)) + ";" +
            std::to_string(std::max(COLS, kNeedColumns)) + "t");
  for (int waited = 0; waited < kGrowWaitMs && !resized_; waited += 20) {
    napms(20);
    read_keys();
  }
}

// After a resize everything is drawn afresh; while the terminal is too
// small, the message instead of the screen.
bool TerminalFrontEnd::showing_too_small() {
  if (!large_enough() && !asked_to_grow_) ask_to_grow();
  if (resized_) {
    resized_ = false;
    message_shown_ = false;
    drawn_valid_ = false;
    clearok(curscr, TRUE);
    erase();
  }
  if (large_enough()) return false;
  if (!message_shown_) draw_too_small();
  message_shown_ = true;
  too_small_ = true;
  return true;
}

void TerminalFrontEnd::draw_too_small() {
  erase();
  std::string msg = "VELDOR needs a terminal of at least 80x25";
  std::string now = "(this one is " + std::to_string(COLS) + "x" + std::to_string(LINES) + ")";
  std::string how = "Enlarge it to go on; q or Ctrl-C quits.";
  auto centre = [](int row, const std::string& s) {
    if (row < 0 || row >= LINES) return;
    int col = std::max(0, (COLS - static_cast<int>(s.size())) / 2);
    mvaddnstr(row, col, s.c_str(), std::max(0, COLS - col));
  };
  centre(LINES / 2 - 1, msg);
  centre(LINES / 2, now);
  centre(LINES / 2 + 1, how);
  curs_set(0);
  cursor_visibility_ = 0;
  refresh();
}

void TerminalFrontEnd::draw_cell(int row, int col, const TermCell& cell) {
  // Every character comes from the cell mapping; anything a terminal could
  // take as a control is replaced.
  const bool wide = ambiguous_ == AmbiguousWidth::Wide;
  const wchar_t replacement = utf8_ && !wide ? L'\uFFFD' : L'?';
  char32_t ch = cell.ch;
  if ((ch == kUpperHalfBlock || ch == kRightHalfBlock) &&
      (colours_.mode() == TerminalColours::Mode::Mono || !utf8_))
    ch = U' ';
  int width = is_control(ch) ? -1 : (ch < 0x80 ? 1 : (utf8_ ? wcwidth(static_cast<wchar_t>(ch)) : -1));

  int pair = colours_.pair_for(cell.fg, cell.bg);
  if (pair == TerminalColours::kReset) pair = colours_.pair_for(cell.fg, cell.bg);
  if (pair < 0) pair = 0;
  attr_t attrs = cell.underline ? A_UNDERLINE : A_NORMAL;
  if (colours_.mode() == TerminalColours::Mode::Mono && cell.reverse) attrs |= A_REVERSE;

  auto put = [&](int c, wchar_t w) {
    wchar_t text[2] = {w, 0};
    cchar_t cc;
    setcchar(&cc, text, attrs, 0, &pair);
    mvadd_wch(top_ + row, left_ + c, &cc);
  };
  if (wide && cell.span == 2 && !is_control(ch) && is_ambiguous_width(ch)) {
    // ncurses would count it as one column and tear the row: it keeps the
    // two columns blank, place_ambiguous_cells() writes the character.
    put(col, L' ');
    put(col + 1, L' ');
  } else if (cell.span == 2) {
    if (width == 2) {
      put(col, static_cast<wchar_t>(ch));
    } else if (width == 1) {
      // A terminal that gives it one column: fill the second one.
      put(col, static_cast<wchar_t>(ch));
      put(col + 1, is_box_drawing(ch) ? static_cast<wchar_t>(ch) : L' ');
    } else {
      put(col, replacement);
      put(col + 1, L' ');
    }
  } else {
    put(col, width == 1 ? static_cast<wchar_t>(ch) : replacement);
  }
}

bool TerminalFrontEnd::draw_changed_cells() {
  colours_.begin_frame();
  bool drew = false;
  for (int pass = 0; pass < 2; ++pass) {
    bool reset = false;
    for (int i = 0; i < pc98::kTextCells && !reset; ++i) {
      const TermCell& cell = next_[static_cast<size_t>(i)];
      if (drawn_valid_ && cell == drawn_[static_cast<size_t>(i)]) continue;
      if (cell.span == 0) continue;  // drawn with its left half
      int pair = colours_.pair_for(cell.fg, cell.bg);
      if (pair == TerminalColours::kReset) {
        reset = true;  // colours were handed out afresh: draw everything again
        break;
      }
      draw_cell(i / pc98::kTextColumns, i % pc98::kTextColumns, cell);
      drew = true;
    }
    if (!reset) break;
    drawn_valid_ = false;
  }
  drawn_ = next_;
  drawn_valid_ = true;
  return drew;
}

// After ncurses has drawn: each ambiguous character of a double cell at its
// own cursor position, so whatever width the terminal gives it, nothing
// after it moves. ncurses ends its update in the normal attributes, which
// is how this leaves the terminal too, the cursor back where ncurses has it.
void TerminalFrontEnd::place_ambiguous_cells() {
  if (ambiguous_ != AmbiguousWidth::Wide) return;
  const char* cup = capability("cup");
  if (!cup) return;
  const char* setaf = capability("setaf");
  const char* setab = capability("setab");
  const char* sgr0 = capability("sgr0");
  const char* op = capability("op");
  const char* smul = capability("smul");
  const char* rev = capability("rev");
  const bool mono = colours_.mode() == TerminalColours::Mode::Mono;
  std::string out;
  for (int i = 0; i < pc98::kTextCells; ++i) {
    const TermCell& cell = drawn_[static_cast<size_t>(i)];
    if (cell.span != 2 || is_control(cell.ch) || !is_ambiguous_width(cell.ch)) continue;
    out += tiparm(cup, top_ + i / pc98::kTextColumns, left_ + i % pc98::kTextColumns);
    int pair = mono ? 0 : colours_.pair_for(cell.fg, cell.bg);
    int fg = -1, bg = -1;
    if (pair > 0 && extended_pair_content(pair, &fg, &bg) == OK) {
      if (setaf && fg >= 0) out += tiparm(setaf, fg);
      if (setab && bg >= 0) out += tiparm(setab, bg);
    }
    if (cell.underline && smul) out += smul;
    if (mono && cell.reverse && rev) out += rev;
    render::append_utf8(out, cell.ch);
    if (sgr0) out += sgr0;
    if (op) out += op;
  }
  if (out.empty()) return;
  int y, x;
  getyx(stdscr, y, x);
  out += tiparm(cup, y, x);
  write_all(STDOUT_FILENO, out);
}

void TerminalFrontEnd::present() {
  auto& m = pc98::machine();
  uint64_t now = m.monotonic_ms();
  presented_at(now);
  if (showing_too_small()) return;
  if (too_small_) {
    too_small_ = false;
    message_shown_ = false;
    drawn_valid_ = false;
    erase();
  }
  if (sixel_) {
    present_pixels(now);
    return;
  }
  // Centred in a larger terminal.
  const int top = (LINES - kNeedRows) / 2, left = (COLS - kNeedColumns) / 2;
  if (top != top_ || left != left_) {
    top_ = top;
    left_ = left;
    drawn_valid_ = false;
    erase();
  }
  bool dirty = false;
  bool phase = render::blink_phase(now);
  if (!drawn_valid_ || !shown_.same_as(m) || (phase != shown_blink_ && text_blinks(m))) {
    build_term_grid(m, phase, next_, ambiguous_);
    shown_.take(m);
    shown_blink_ = phase;
    dirty = draw_changed_cells();
  }
  int visibility = m.crt.cursor_shown ? 1 : 0;
  int cell = m.crt.cursor_offset / 2;
  int row = cell / pc98::kTextColumns, col = cell % pc98::kTextColumns;
  if (row >= m.crt.rows()) visibility = 0;
  if (visibility != cursor_visibility_) {
    curs_set(visibility);
    cursor_visibility_ = visibility;
    dirty = true;
  }
  if (visibility && (row != cursor_row_ || col != cursor_col_ || dirty)) {
    move(top_ + row, left_ + col);
    cursor_row_ = row;
    cursor_col_ = col;
    dirty = true;
  }
  if (dirty) {
    refresh();
    place_ambiguous_cells();
  }
}

// The picture at the largest whole scale that leaves the last line free (a
// sixel image reaching it would scroll the terminal), centred; after a
// resize or the too-small message all of it, otherwise the bands that
// changed. The text cursor is in the picture.
void TerminalFrontEnd::present_pixels(uint64_t now) {
  auto& m = pc98::machine();
  const int scale = std::max(1, std::min(COLS * cell_width_ / render::kFrameWidth,
                                         (LINES - 1) * cell_height_ / render::kFrameHeight));
  const int columns = (render::kFrameWidth * scale + cell_width_ - 1) / cell_width_;
  const int rows = (render::kFrameHeight * scale + cell_height_ - 1) / cell_height_;
  const int top = std::max(0, (LINES - 1 - rows) / 2), left = std::max(0, (COLS - columns) / 2);
  bool whole = false;
  if (!drawn_valid_ || !bands_ || scale != picture_scale_ || top != top_ || left != left_) {
    top_ = top;
    left_ = left;
    picture_scale_ = scale;
    bands_.emplace(scale, cell_height_);
    erase();
    refresh();
    drawn_valid_ = true;
    whole = true;
  }
  if (cursor_visibility_ != 0) {
    curs_set(0);
    cursor_visibility_ = 0;
    std::fflush(stdout);
  }
  const bool phase = render::blink_phase(now);
  if (!whole && shown_.same_as(m) && (phase == shown_blink_ || !screen_blinks(m))) return;
  render::compose(m, phase, frame_);
  shown_.take(m);
  shown_blink_ = phase;
  const char* cup = capability("cup");
  if (!cup) return;
  write_all(STDOUT_FILENO, bands_->update(frame_, whole, [&](int row) { return std::string(tiparm(cup, top_ + row, left_)); }));
}

void TerminalFrontEnd::sleep_for_input(int ms) {
  struct pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signals_.fd(), POLLIN, 0}};
  int n = poll(fds, 2, ms);
  if (n > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)))
    pc98::machine().request_power_off();  // the terminal has gone away
}

void TerminalFrontEnd::take_input() {
  read_keys();
  check_power_off();
}

bool TerminalFrontEnd::blinks(const pc98::Machine& m) const {
  // The hardware cursor is the terminal's own and blinks by itself; in a
  // picture it is drawn.
  return sixel_ ? screen_blinks(m) : text_blinks(m);
}

void TerminalFrontEnd::pump() {
  read_keys();
  present();
}

void TerminalFrontEnd::beep() { ::beep(); }

void TerminalFrontEnd::offer_clipboard(const std::string& utf8) {
  if (clipboard_) write_all(STDOUT_FILENO, clipboard_sequence(utf8));
}

}  // namespace frontend
