// The lines of arbitrary collection bytes as a text-mode reader with an
// 81-byte buffer takes them, worked out on their own: every CR dropped,
// 0x1A ends the text, a line feed or 80 bytes end a piece.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline std::vector<std::string> collection_pieces(const uint8_t* data, size_t size) {
  std::vector<std::string> pieces;
  std::string piece;
  for (size_t i = 0; i < size && data[i] != 0x1A; ++i) {
    if (data[i] == '\r') continue;
    piece += static_cast<char>(data[i]);
    if (data[i] == '\n' || piece.size() == 80) {
      pieces.push_back(piece);
      piece.clear();
    }
  }
  if (!piece.empty()) pieces.push_back(piece);
  return pieces;
}

// LF as CR LF, as text mode writes it.
inline std::string with_crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}
