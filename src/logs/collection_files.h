// Monthly collection files (".HIK"): gathering the extraction files.
#pragma once

#include <string>
#include <vector>

// The work file of the deletion of marked haiku: it matches "*.$$$" but is
// never an extraction file.
inline constexpr const char* kDeletionWorkFile = "TMP.$$$";
// An extraction file while its gathering is under way.
inline constexpr const char* kClaimExtension = ".@@@";

// What one gathering did, by collection file name, in the order met.
struct GatheringReport {
  std::vector<std::string> gathered;    // took their extraction file
  std::vector<std::string> waiting;     // could not be written: the batch waits
  std::vector<std::string> left_alone;  // bytes after an end-of-file mark
};

// Moves every extraction file ("*.$$$") of the current directory, but the
// deletion's work file, into the collection with its base name, creating
// the collection with its header line when new. Each collection is
// rewritten whole through its work file (".###"), which then replaces it in
// one step; a gathering cut off at any moment is finished or undone by the
// next, so no batch is lost or gathered twice. A month that cannot be
// gathered keeps both files as they were; the others are gathered all the
// same. A collection with bytes after an end-of-file mark is never
// rewritten.
GatheringReport gather_extractions();

// Rewrites one collection with the lines of one extraction file; false
// (nothing changed) when it cannot be done.
bool gather_extraction(const char* extraction_name);
