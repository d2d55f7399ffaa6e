// The program's entry: start-up, the main loop of listings, shutdown.
#pragma once

// Runs the program; returns its exit code (0, or 255 without memory for
// the graphics work block).
int program_main();
