// The program's entry: start-up, the main loop of listings, shutdown.
#pragma once

#include <string>

// The directory being listed: a full DOS path (drive, colon, backslash,
// directories). Sized for any host path, not the original 130 bytes.
extern std::string current_dir;

// Runs the program; returns its exit code (0, or 255 without memory for
// the graphics work block).
int program_main();
