/*
 * Wraps text in the escape sequence that sets a terminal's clipboard, base64-encoding it so that
 * no byte of it can end the sequence early.
 */
#include "frontend/terminal/clipboard_sequence.h"

#include <cstdint>

namespace frontend {

namespace {

std::string base64(const std::string& bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // Three bytes fill 24 bits, read back as four 6-bit digits. "Hi" gives 0x486900, digits 18, 6
    // and 36, then one '=': "SGk=".
    uint32_t group = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
    if (i + 1 < bytes.size()) group |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    if (i + 2 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 2]);
    out += kDigits[group >> 18 & 63];
    out += kDigits[group >> 12 & 63];
    out += i + 1 < bytes.size() ? kDigits[group >> 6 & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[group & 63] : '=';
  }
  return out;
}

}  // namespace

std::string clipboard_sequence(const std::string& utf8) { return "\x1b]52;c;" + base64(utf8) + "\a"; }

}  // namespace frontend
