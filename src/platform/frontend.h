// The front end: what puts the machine in front of a person. To port VELDOR
// to another front end (a new window system, a terminal, a test driver),
// start here. A front end shows what the program left in the machine (text
// VRAM and CRT state, the four graphic planes, the palette: machine.h) and
// turns what the person types into the keyboard's byte codes (key_codes.h),
// queued with Machine::key_push. It reaches the machine through
// pc98::machine(); the launcher hands it over with Machine::set_frontend and
// keeps ownership.
//
// The program never calls a front end itself; the machine does, on the
// program's one thread: from inside its keyboard calls (read_key, wait_key,
// key_poll), from its console's bell, and from Machine::tick(), which file,
// directory and console work call as they go and which passes on at most
// every 30 ms of real time. So a front end needs no locks, but it gets
// control only while the program waits for keys or is at such work, and it
// must never call the keyboard functions itself. Apart from the key queue,
// the end request and, on a virtual clock, the clock, it only reads the
// machine: nothing it does may change what the program sees (VRAM, CRT,
// work bytes, palette, console output).
//
// A run ended from outside (window closed, signal, key script used up)
// ends by pc98::PowerOff (machine.h), thrown from the next wait or poll;
// where throwing is not allowed the front end calls
// Machine::request_power_off() and the machine throws at its next keyboard
// call. PowerOff unwinds to run_program().
//
// The front ends we have: src/frontend/headless (the key script is the
// keyboard, the clock is virtual: tests and dumps), src/frontend/terminal
// (ncursesw) and src/frontend/window (SDL), the last two sharing their wait
// loop in frontend/live_frontend.h. src/render turns the machine's screen
// into a 640x400 picture (compositor.h) or Unicode cells (cell_text.h).
#pragma once

#include <string>

namespace pc98 {

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // Called once by the launcher before the program starts. A front end that
  // cannot show the screen yet (a terminal too small) waits here until it
  // can; false when the person left meanwhile: then nothing of the program
  // runs, and nothing is written.
  virtual bool ready_to_start() { return true; }

  // Called by read_key (timeout -1, again for as long as no key comes) and
  // by wait_key(ms), only with the key queue empty. Shows the current state
  // (where there is a display), then returns once a key is queued or
  // timeout_ms has passed (-1: no limit). Must not sleep much past the
  // timeout, nor return before it without a key: wait_key takes an empty
  // queue on return as its time being up. On a virtual clock no time passes
  // by itself: the front end advances the clock by the time waited. May
  // throw PowerOff.
  virtual void wait_input(int timeout_ms) = 0;

  // Called by key_poll with the key queue empty, from loops that poll the
  // keyboard while they move the picture on. Such a loop may never wait, so
  // a display is brought up to date here too, now and then. Queues what has
  // been typed; never waits for input, but may let about a millisecond pass
  // (a sleep, or the virtual clock advanced) so that polling does not spin
  // the processor and a key script's waits run out. May throw PowerOff.
  virtual void poll_input() {}

  // Called from Machine::tick() in the middle of long work, at most every
  // 30 ms, never on a virtual clock. Presents what has changed and handles
  // the window system's or terminal's events, so the picture follows and
  // the front end stays responsive; keys typed meanwhile may be queued.
  // Must not throw, as the file and console code it is called from is not
  // written to be unwound: an end asked for here goes through
  // request_power_off(). Must not wait for input.
  virtual void pump() {}

  // The console bell: 07h written to either console stream or by direct
  // console output, so from the middle of console output. Starts the sound
  // and returns without waiting for it to end; never throws. A silent front
  // end does nothing.
  virtual void beep() {}

  // Text the program hands to the person's clipboard (clipped columns), in
  // UTF-8. The program keeps its own copy in a file, so a front end without
  // a clipboard, or one that cannot reach it, simply drops it; never throws.
  virtual void offer_clipboard(const std::string& /*utf8*/) {}
};

}  // namespace pc98
