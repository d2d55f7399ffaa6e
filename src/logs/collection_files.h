// Monthly collection files (".HIK"): gathering the extraction files.
#pragma once

#include <string>
#include <vector>

// The work file of the deletion of marked haiku in the program of old: it
// matches "*.$$$" but is never an extraction file.
inline constexpr const char* kDeletionWorkFile = "TMP.$$$";

// What one gathering did, by DOS file name, in the order met.
struct GatheringReport {
  std::vector<std::string> gathered;    // collections that took their extraction file
  std::vector<std::string> waiting;     // collections that could not: the batch waits
  std::vector<std::string> left_alone;  // collections with bytes after an end-of-file mark
  std::vector<std::string> kept;        // files kept aside for the user (see below)
  bool busy = false;                    // another process holds the folder's lock
  bool unlisted = false;                // the folder could not be read: batches may wait unnamed
};

// Moves every extraction file ("*.$$$") of the current directory, but the
// old deletion's work file, into the collection with its base name,
// creating the collection with its header line when new, holding the
// folder's lock (nothing is done while another process holds it). Each
// collection is rewritten whole through a work file of the program's own,
// and one journal (platform/dos/journal.h) names, for a batch of months,
// the renames over the collections and the removals of the extraction
// files, so a gathering cut off at any moment is finished by whoever next
// takes the lock: no batch is lost or gathered twice. Only "no such file" makes a
// collection new; a month whose collection cannot be read or written keeps
// both files as they were, and the others are gathered all the same. A
// collection with bytes after an end-of-file mark is never rewritten.
//
// Kept aside, each under a free name beside the collection (base.KEP ...):
// a last extraction line without its line end (a write cut off: it never
// reaches the collection); a collection changed while it was rewritten
// (the rewrite is kept, the batch waits); and the original program's work
// file base.### beside an existing collection. Where the original was
// stopped between deleting a collection and renaming its work file, the
// work file base.### is the collection and the batch goes after it, once.
GatheringReport gather_extractions();
