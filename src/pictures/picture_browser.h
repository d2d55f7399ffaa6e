// The picture haiku browser: the haiku of the chosen collection
// that carry a "GAZOU=" tag, listed over the book; RETURN shows one beside
// its picture, ESC goes back to the collection menu.
#pragma once

namespace dos {
class File;
}

// Lists the picture haiku of the collection named by chosen_path; 0.
int picture_browser();

// The list entry of a haiku line (at most 64 bytes and a zero): its bytes
// up to the line feed, at most 50, then from the next "【" on to the line
// feed while the entry has room. Characters are never cut in two.
void picture_list_entry(const char* haiku_line, char* entry);

// Entries first ... last (at most 20) from row `first_row` of column
// `column`, over a cleared list; the lines come from position_table.
void picture_list_page(dos::File& file, char* line, char* entry, int column, int first_row,
                       int first, int last);

// The key help on row 25.
void picture_browser_help();
