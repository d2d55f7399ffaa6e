// The key-script notation of the launcher: every character is its own byte
// code, braces name keys ({up} {down} {left} {right} {enter} {esc} {space}
// {bs} {rollup} {rolldown} {f1}), {wait:S} lets S seconds of idle time pass
// and {{ is a literal brace. Characters beyond ASCII are typed as their
// Shift-JIS bytes.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace frontend {

struct ScriptItem {
  enum Kind { Key, Wait, Checkpoint } kind = Key;
  uint16_t key = 0;                 // a byte code, or kKeyHelp
  uint64_t wait_ms = 0;             // Wait: idle time still to pass
  std::function<void()> check;      // Checkpoint: runs at the next keyboard call
};

using KeyScript = std::deque<ScriptItem>;

// Appends the items of `text` to `out`; on a malformed brace returns false
// and says why in `error`.
bool parse_key_script(std::string_view text, KeyScript& out, std::string* error);

}  // namespace frontend
