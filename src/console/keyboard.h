// Key input as single byte codes, and the scroll keys' texts.
#pragma once

enum KeyCode : int {
  kKeyLeft = 0x08,    // also the BS key
  kKeyDown = 0x0A,
  kKeyUp = 0x0B,
  kKeyRight = 0x0C,
  kKeyReturn = 0x0D,
  kKeyEsc = 0x1B,
  kKeySpace = 0x20,
  kKeyRollDown = 0x64,  // 'd'
  kKeyRollUp = 0x75,    // 'u'
};

int read_key();
int key_poll();
// Waits at most `ms` milliseconds for a key; 0 when none came. Idle loops
// use it instead of counting polls, so they never spin.
int key_wait(int ms);
void define_key(int key_number, const char* text);
// The text last given to a special key ("" when none).
const char* defined_key_text(int key_number);
