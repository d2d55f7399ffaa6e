// The file selector: the home screen listing current_dir.
#pragma once

#include <string>

// Full DOS path of the chosen file: current_dir followed by its name. Sized
// for any host path.
extern std::string chosen_path;

// One listing: returns 0 for the exit item, non-zero for another cycle.
int file_selector();
