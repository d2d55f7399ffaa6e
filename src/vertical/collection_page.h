// The vertical pages of a collection file (".HIK").
#pragma once

#include <cstdint>
#include <functional>

#include "platform/dos/file.h"
#include "vertical/page_grid.h"

// How a collection's characters are placed: digits as kanji numerals, and
// a full stop or closing bracket at the end of a line ends its column.
extern const PlaceOptions kCollectionRules;

// Lays out the page that starts at the file's position into the page grid
// and leaves the file at the first byte the page did not use. When the
// page met the end of the file with nothing left over, the file's
// end-of-file state is set: callers page on until it is.
void build_collection_page(dos::File& file);

// Builds the pages from the file's position to its end, one after another,
// and calls `page(start)` for each, in order, with the position where it
// began and the page in the grid. Blank pages after the last page with
// text are no pages (a text that ends exactly at a page end has no blank
// page after it); an empty file still has its one blank page. A read error
// ends the pages as the end of the file does.
void for_each_collection_page(dos::File& file, const std::function<void(int64_t start)>& page);
