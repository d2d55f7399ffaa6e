// Setting the terminal's clipboard: OSC 52, which xterm (with the window
// op allowed), tmux (set-clipboard on) and many others pass on to the
// desktop; a terminal that does not know it ignores it.
#pragma once

#include <string>

namespace frontend {

// ESC ] 52 ; c ; base64 of the text BEL.
std::string clipboard_sequence(const std::string& utf8);

}  // namespace frontend
