// Monthly collection files (".HIK"): gathering the extraction files.
#pragma once

// The work file of the deletion of marked haiku: it matches "*.$$$" but is
// never an extraction file.
inline constexpr const char* kDeletionWorkFile = "TMP.$$$";

// Moves every extraction file ("*.$$$") of the current directory, but the
// deletion's work file, into the collection with its base name, creating
// the collection with its header line when new. Each collection is
// rewritten whole through its work file (".###"), which then replaces it in
// one step; only then is the extraction file deleted. A failure leaves both files as they were and is
// reported in the list area.
void collect_extractions();

// Rewrites one collection with the lines of one extraction file; false
// (nothing changed) when it cannot be done.
bool gather_extraction(const char* extraction_name);
