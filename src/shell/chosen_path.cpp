/*
 * Defines one global string, empty until a path is stored in it.
 */
#include "shell/file_selector.h"

std::string chosen_path;
