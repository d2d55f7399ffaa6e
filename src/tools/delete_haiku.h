// Deleting haiku from a collection: its haiku lines are listed, the user
// marks lines in red, and on confirmation the collection is rewritten
// without them.
#pragma once

// Works on the collection named by chosen_path; returns 0. The collection
// is replaced through the work file "TMP.$$$" in one rename, or, when that
// cannot be done, left as it was and the user told so.
int delete_haiku_screen();
