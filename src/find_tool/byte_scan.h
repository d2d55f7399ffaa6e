// The passes over a whole collection's bytes, a block of 16 or 32 bytes at
// a time (SSE2, which every x86-64 has, or AVX2): an archive of thirty
// years is searched at nearly the speed of reading it. The C library's
// memmem, a byte at a time, took as long as reading the files again.
#pragma once

#include <cstddef>
#include <string_view>

namespace find_tool {

// Tells whether a place where the needle's bytes are found counts.
using PlaceTest = bool (*)(std::string_view text, size_t at);

// The first place at or after `from` where `needle` occurs in `text` as
// bytes (and, with `test`, that passes it), character boundaries aside;
// `from` itself for an empty needle, npos when there is none.
size_t find_bytes(std::string_view text, std::string_view needle, size_t from = 0, PlaceTest test = nullptr);

// Whether `text` holds a CR that is not right before a line feed.
bool has_lone_cr(std::string_view text);

// How many line feeds `text` holds.
size_t count_line_feeds(std::string_view text);

}  // namespace find_tool
