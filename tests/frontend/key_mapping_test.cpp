/*
 * Checks that a key press gives the same machine code whether it comes from the SDL window or from
 * the ncurses terminal. The window has two routes, keycodes and typed text, while the terminal has
 * one integer for both; keys without a machine code must give -1 on each route.
 */
#include <gtest/gtest.h>
#include <ncursesw/curses.h>

#include "frontend/terminal/terminal_keys.h"
#include "frontend/window/window_keys.h"

namespace {

struct KeyCase {
  int window_key;    // SDL keycode
  int terminal_key;  // ncurses code
  int code;          // the machine's key code
};

TEST(KeyMapping, NamedKeysGiveTheConsoleCodesInBothFrontEnds) {
  // Codes may be shared: Left and Backspace both give 0x08.
  const KeyCase cases[] = {
      {SDLK_UP, KEY_UP, 0x0B},          {SDLK_DOWN, KEY_DOWN, 0x0A},
      {SDLK_LEFT, KEY_LEFT, 0x08},      {SDLK_RIGHT, KEY_RIGHT, 0x0C},
      {SDLK_RETURN, '\r', 0x0D},        {SDLK_KP_ENTER, KEY_ENTER, 0x0D},
      {SDLK_ESCAPE, 0x1B, 0x1B},        {SDLK_SPACE, ' ', 0x20},
      {SDLK_BACKSPACE, KEY_BACKSPACE, 0x08},
      {SDLK_PAGEDOWN, KEY_NPAGE, 'u'},  // ROLL UP
      {SDLK_PAGEUP, KEY_PPAGE, 'd'},    // ROLL DOWN
      {SDLK_F1, KEY_F(1), 0x100},       // the screen's keys
  };
  for (const auto& c : cases) {
    EXPECT_EQ(frontend::machine_key_for(c.window_key), c.code) << c.window_key;
    EXPECT_EQ(frontend::machine_key_for_curses(c.terminal_key), c.code) << c.terminal_key;
  }
}

TEST(KeyMapping, TerminalBackspaceAndLineEndVariants) {
  EXPECT_EQ(frontend::machine_key_for_curses(0x7F), 0x08);
  EXPECT_EQ(frontend::machine_key_for_curses(0x08), 0x08);
  // '\n' is 0x0A, the machine's code for Down, so it has to be translated and not passed through.
  EXPECT_EQ(frontend::machine_key_for_curses('\n'), 0x0D);
}

TEST(KeyMapping, LettersDigitsAndSignsAreTheirOwnCodes) {
  for (const char* s : {"q", "Q", "u", "d", "0", "9", "!", "~"}) {
    EXPECT_EQ(frontend::machine_key_for_text(s), s[0]) << s;
    EXPECT_EQ(frontend::machine_key_for_curses(s[0]), s[0]) << s;
  }
}

TEST(KeyMapping, KeysTheKeyboardDoesNotHaveAreDropped) {
  // Beyond ASCII, several characters at once, the space (it comes as a key),
  // control characters and function keys.
  for (const char* s : {"", "\xC3\xA9", "ab", " ", "\x01"})
    EXPECT_EQ(frontend::machine_key_for_text(s), -1) << s;
  EXPECT_EQ(frontend::machine_key_for_text(nullptr), -1);
  // SDLK_a is refused here because letters come as text; the space is the reverse, refused as text
  // and taken as a keycode. A press reported both ways thus counts once.
  for (int k : {SDLK_F2, SDLK_F11, SDLK_F12, SDLK_HOME, SDLK_a, SDLK_LSHIFT})
    EXPECT_EQ(frontend::machine_key_for(k), -1) << k;
  // 0x80 is the first value past ASCII, and 0x1F the last control character before the space.
  for (int k : {KEY_F(2), KEY_HOME, KEY_RESIZE, 0x01, 0x1F, 0x80, 0xE3, KEY_MOUSE})
    EXPECT_EQ(frontend::machine_key_for_curses(k), -1) << k;
}

}  // namespace
