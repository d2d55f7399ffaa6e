// Key input as single byte codes, and the scroll keys' texts.
#pragma once

#include "platform/key_codes.h"

// No texts given to the special keys.
void keyboard_reset();

int read_key();
int key_poll();
// Waits at most `ms` milliseconds for a key; 0 when none came. Idle loops
// use it instead of counting polls, so they never spin.
int key_wait(int ms);
void define_key(int key_number, const char* text);
// The text last given to a special key ("" when none).
const char* defined_key_text(int key_number);
