// The program's entry: start-up, the main loop of listings, shutdown.
#pragma once

#include "platform/machine.h"

// Runs the program; returns its exit code (0, or 255 without memory for
// the graphics work block).
int program_main();

// Every module's state as at the start of a run.
void program_reset();

struct ProgramRun {
  int exit_code = 0;
  bool ended_from_outside = false;  // window closed, signal, key script used up
};
// Resets the program, runs it on the machine with `front_end` and takes
// the front end back, however the run ends.
ProgramRun run_program(pc98::FrontEnd& front_end);
