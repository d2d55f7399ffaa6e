// The text the user looks for, typed in UTF-8, as the bytes a collection
// holds it in: Shift-JIS (CP932).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace find_tool {

// The CP932 bytes of `utf8`; std::nullopt when some character has no CP932
// form or the text is no UTF-8, with `error` saying which character (its
// text and code point) or which byte.
std::optional<std::string> pattern_to_cp932(std::string_view utf8, std::string& error);

}  // namespace find_tool
