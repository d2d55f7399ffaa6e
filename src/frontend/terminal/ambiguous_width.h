// East Asian ambiguous-width characters: one column in most terminals, two
// in those set up for Japanese (xterm -cjk_width and the like).
#pragma once

namespace frontend {

enum class AmbiguousWidth { Detect, Narrow, Wide };

// Unicode's East Asian Width class A.
bool is_ambiguous_width(char32_t ch);

}  // namespace frontend
