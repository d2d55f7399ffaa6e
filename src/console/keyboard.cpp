// Keys through the DOS console; the scroll keys' texts.
#include "console/keyboard.h"

#include <map>
#include <string>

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

int read_key() { return pc98::machine().read_key() & 0xFF; }

int key_poll() { return pc98::machine().key_poll() & 0xFF; }

int key_wait(int ms) { return pc98::machine().wait_key(ms) & 0xFF; }

void define_key(int key_number, const char* text) { key_texts()[key_number] = text ? text : ""; }

const char* defined_key_text(int key_number) {
  auto& texts = key_texts();
  auto it = texts.find(key_number);
  return it == texts.end() ? "" : it->second.c_str();
}
