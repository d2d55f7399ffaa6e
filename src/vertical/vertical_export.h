// A whole collection as a vertical text file (".TTE"): every page as the
// viewer shows it, in 21 lines of 73 bytes.
#pragma once

// Reads the collection named by chosen_path and writes `base_name` + ".TTE"
// in the program's own directory; returns 0. An older file of that name is
// replaced only once the new one is complete.
int export_vertical_text(const char* base_name);
