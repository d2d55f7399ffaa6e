// The directory being listed and the file chosen from it: every screen
// reaches the user's files through these two. The program's own current
// directory never changes, so its settings, clips, extraction files and
// exports stay where the program was started.
#pragma once

#include <string>

// A full DOS path (drive, colon, backslash, directories), with a trailing
// backslash while the selector lists it. Sized for any host path.
extern std::string current_dir;

// Full DOS path of the chosen file: current_dir followed by its name.
extern std::string chosen_path;

void run_paths_reset();
