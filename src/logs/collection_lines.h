// The kinds of line a collection holds, as the screens that read one tell
// them apart, the text a list shows for a line, and the reading of a
// collection line by line as the tools take it. A line is what one read
// gave: up to and including its line feed, or a piece of a longer line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/dos/file.h"

// What marks the line before a picture haiku; the picture's name follows.
inline constexpr std::string_view kPictureTag = "GAZOU=";

// Nothing but the line feed (or nothing at all).
bool is_empty_collection_line(std::string_view line);
// The header: it begins with "【".
bool is_header_line(std::string_view line);
// The tag of a picture haiku: kPictureTag anywhere in it.
bool is_picture_tag_line(std::string_view line);
// A page break marker: it begins with "$$$$$".
bool is_break_line(std::string_view line);

// What a list shows for a line: its first 50 bytes (fewer where it ends
// sooner), then the text from the first "【" after them, 64 bytes in all at
// most; never the line feed. Cuts fall between characters, so a list line
// never ends in half a character.
std::string list_display_text(std::string_view line);

// Where the first "【" at or after `from` begins, looked for character by
// character, so a trail byte followed by a lead byte is never taken for it;
// npos when there is none. A haiku line's pen name follows it.
size_t bracket_at(std::string_view line, size_t from);

// The next line (or piece) of a collection into `line`: one read takes a
// line up to and including its line feed, at most 80 bytes, so a longer
// line comes in pieces. Every byte read is kept, a NUL too, so a line can
// be written back exactly as it was read. False at the end of the file or
// on a read error.
bool read_collection_line(dos::File& file, std::string& line);
