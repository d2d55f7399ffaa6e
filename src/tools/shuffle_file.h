// The shuffled file (".MAL") for the circle's meeting: the haiku of a
// collection in a scrambled order, numbered or not, with or without pen
// names, as the user chooses.
#pragma once

// Reads the collection named by chosen_path and writes `base_name` + ".MAL"
// in the program's own directory; returns 0. An older file of that name is
// replaced only once the new one is complete.
int shuffle_write(const char* base_name);
