// Writing to the terminal whole, however the descriptor takes it. Only
// write(2): safe in a signal handler too.
#pragma once

#include <string_view>

namespace frontend {

// False on an error, with part of `bytes` perhaps written.
bool write_all(int fd, std::string_view bytes);

}  // namespace frontend
