// Keys through the DOS console; the scroll keys' texts; F1 for the keys of
// the screen in use, which no screen ever sees.
#include "console/keyboard.h"

#include <cstdint>
#include <map>
#include <string>

#include "console/key_help_window.h"
#include "platform/machine.h"

namespace {

// Texts given to the special keys. The front ends already deliver the texts
// the program gives ROLL UP and ROLL DOWN, so nothing more is passed on.
std::map<int, std::string>& key_texts() {
  static std::map<int, std::string> texts;
  return texts;
}

}  // namespace

void keyboard_reset() { key_texts().clear(); }

int read_key() {
  for (;;) {
    const int key = pc98::machine().read_key();
    if (key != kKeyHelp) return key & 0xFF;
    show_key_help();
  }
}

// The help window waits for its own key; the poll then found none.
int key_poll() {
  const int key = pc98::machine().key_poll();
  if (key != kKeyHelp) return key & 0xFF;
  show_key_help();
  return 0;
}

// After the help window the wait goes on for the time that is left.
int key_wait(int ms) {
  auto& m = pc98::machine();
  const uint64_t end = m.monotonic_ms() + static_cast<uint64_t>(ms < 0 ? 0 : ms);
  for (;;) {
    const int key = m.wait_key(ms);
    if (key != kKeyHelp) return key & 0xFF;
    show_key_help();
    const uint64_t now = m.monotonic_ms();
    if (now >= end) return 0;
    ms = static_cast<int>(end - now);
  }
}

void define_key(int key_number, const char* text) { key_texts()[key_number] = text ? text : ""; }

const char* defined_key_text(int key_number) {
  auto& texts = key_texts();
  auto it = texts.find(key_number);
  return it == texts.end() ? "" : it->second.c_str();
}
