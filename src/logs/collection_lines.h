// The kinds of line a collection holds, as the screens that read one tell
// them apart, and the text a list shows for a line. A line is what one read
// gave: up to and including its line feed, or a piece of a longer line.
#pragma once

#include <string>
#include <string_view>

// Nothing but the line feed (or nothing at all).
bool is_empty_collection_line(std::string_view line);
// The header: it begins with "【".
bool is_header_line(std::string_view line);
// The tag of a picture haiku: "GAZOU=" anywhere in it.
bool is_picture_tag_line(std::string_view line);
// A page break marker: it begins with "$$$$$".
bool is_break_line(std::string_view line);

// What a list shows for a line: its first 50 bytes (fewer where it ends
// sooner), then the text from the first "【" after them, 64 bytes in all at
// most; never the line feed. Cuts fall between characters, so a list line
// never ends in half a character.
std::string list_display_text(std::string_view line);
