// The vertical pages of a collection file (".HIK").
#pragma once

#include "platform/dos/file.h"

// Lays out the page that starts at the file's position into the page grid
// and leaves the file at the first byte the page did not use. When the
// page met the end of the file with nothing left over, the file's
// end-of-file state is set: callers page on until it is.
void build_collection_page(dos::File& file);
