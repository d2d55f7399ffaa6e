// The gathering of the extraction files as the log road runs it: the
// collections rewritten, then the user told of any month left waiting and
// of any collection left alone.
#pragma once

#include <string>
#include <vector>

// Gathers every extraction file of the current directory into its
// collection; the list area then names those left waiting and those with
// bytes after an end-of-file mark, each in a notice of its own.
// The caller need not hold the folder's lock: it is taken here.
void collect_extractions();

// The files kept aside for the user, named in a notice.
void tell_kept(const std::vector<std::string>& kept);
