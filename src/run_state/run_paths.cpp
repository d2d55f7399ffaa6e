/*
 * Holds the two paths the screens share and empties both on reset.
 */
#include "run_state/run_paths.h"

std::string current_dir;
std::string chosen_path;

void run_paths_reset() {
  current_dir.clear();
  chosen_path.clear();
}
