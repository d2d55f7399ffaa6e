// What a chosen file is and what can be done with it: the collection menu
// for .HIK files, the log menu for files holding log messages.
#pragma once

// Dispatches the file named by chosen_path; always 1.
int open_chosen_file();
// The menu of a collection; `name` is its file name without extension.
void collection_menu(const char* name);
