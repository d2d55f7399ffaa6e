// The two whole-log items of the log menu: every haiku of the log asked
// about in turn, or taken at once, then gathered into the collections.
#pragma once

// False: the whole-log scan offers each haiku; true: it appends each at once.
extern bool extract_unconditional;
void extraction_reset();

// What a scan of the whole log did: the haiku that reached the extraction
// files, and whether a failure was told on the way (then "no haiku" would
// not be true).
struct LogExtraction {
  int written = 0;
  bool failed = false;
};

// Scans the file named by chosen_path as extract_unconditional says. A
// write that fails ends the scan; a log that cannot be read to its end
// gives nothing. Failures are told. The caller holds the folder's lock.
LogExtraction scan_log_haiku();

// The two whole-log actions of the log menu; both return 0.
int extract_all_sequential(const char* name, const char* extension);
int extract_all_unconditional(const char* name, const char* extension);
