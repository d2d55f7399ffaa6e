// Looking at the lines of a buffer many bytes at a time: passing over
// many at once for scans that want only lines beginning with certain
// bytes, and finding where a plain line ends.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace dos {

// From `line`, the start of a line, to `stop`: the first line start that
// cannot be passed over unseen. A line can be when it begins with none of
// `starts` (a CR after a start's first byte counts as a match, as gets
// drops it), does not begin with a CR unless it is an empty CR LF line,
// its line feed lies before `stop` and it is at most `max` bytes long with
// it. The line returned may be one of those too: it is only where a closer
// look must go on.
const char* first_line_to_look_at(const char* line, const char* stop,
                                  std::span<const std::string_view> starts, size_t max);

// The line feed ending the line at `line` when it lies before `end` and
// the line holds no byte below 0x0E but it and a CR right before it: no
// NUL and no other CR. nullptr otherwise.
const char* plain_line_feed(const char* line, const char* end);

}  // namespace dos
