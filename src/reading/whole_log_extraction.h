// The two whole-log items of the log menu: every haiku of the log asked
// about in turn, or taken at once, then gathered into the collections.
#pragma once

// False: the whole-log scan offers each haiku; true: it appends each at once.
extern bool extract_unconditional;
void extraction_reset();

// Scans the file named by chosen_path as extract_unconditional says;
// returns the number of haiku appended. The caller holds the folder's lock.
int scan_log_haiku();

// The two whole-log actions of the log menu; both return 0.
int extract_all_sequential(const char* name, const char* extension);
int extract_all_unconditional(const char* name, const char* extension);
