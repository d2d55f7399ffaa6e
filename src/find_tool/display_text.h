// What the command writes for a collection's text and a file's name: UTF-8
// for today's terminal, and nothing a terminal would take as a command.
#pragma once

#include <string>
#include <string_view>

namespace find_tool {

// Appends Shift-JIS (CP932) text as UTF-8: a character without a UTF-8
// form becomes U+FFFD, and so does every control character but the tab, so
// no byte of a file reaches the terminal as it stands.
void append_display_text(std::string_view cp932, std::string& out);

// A host path for showing: each name in it UTF-8 as it is, or converted
// from Shift-JIS (as files copied from an old disk may be named); control
// characters replaced by U+FFFD either way.
std::string display_name(std::string_view host_name);

}  // namespace find_tool
