#include "platform/dos/utf8_text.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/dos/codepage.h"

namespace dos {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kGeta[] = "\x81\xAC";
constexpr uint16_t kNone = 0xFFFF;

// Length of the sequence a byte starts by its form alone; 1 for ASCII and
// for a byte that cannot start one.
size_t sequence_length(unsigned char lead) {
  if (lead >= 0xC0 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF7) return 4;
  return 1;
}

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// How much of `text` ends on a sequence boundary: all of it unless its last
// sequence still waits for bytes.
size_t complete_prefix(std::string_view text) {
  const size_t n = text.size();
  size_t tail = 0;  // continuation bytes at the end
  while (tail < 3 && tail < n && is_continuation(static_cast<unsigned char>(text[n - 1 - tail])))
    ++tail;
  if (tail == n) return n;
  const size_t lead = n - 1 - tail;
  return sequence_length(static_cast<unsigned char>(text[lead])) > tail + 1 ? lead : n;
}

// The CP932 code of every character of the Basic Multilingual Plane (one
// byte below 0x100, else lead and trail), kNone where CP932 has none; the
// C library's converter says which, once, so that a long text is converted
// by table and not by a call per stretch between unconvertible characters.
const std::vector<uint16_t>& cp932_table() {
  static const std::vector<uint16_t> table = [] {
    std::vector<uint16_t> t(0x10000, kNone);
    for (uint32_t u = 0; u < 0x10000; ++u) {
      if (u >= 0xD800 && u <= 0xDFFF) continue;
      char utf8[3];
      size_t n = 3;
      if (u < 0x80) {
        utf8[0] = static_cast<char>(u);
        n = 1;
      } else if (u < 0x800) {
        utf8[0] = static_cast<char>(0xC0 | (u >> 6));
        utf8[1] = static_cast<char>(0x80 | (u & 0x3F));
        n = 2;
      } else {
        utf8[0] = static_cast<char>(0xE0 | (u >> 12));
        utf8[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        utf8[2] = static_cast<char>(0x80 | (u & 0x3F));
      }
      const std::optional<std::string> sjis = utf8_to_cp932(std::string_view(utf8, n));
      if (!sjis) continue;
      const auto* b = reinterpret_cast<const unsigned char*>(sjis->data());
      if (sjis->size() == 1) t[u] = b[0];
      if (sjis->size() == 2) t[u] = static_cast<uint16_t>(b[0] << 8 | b[1]);
    }
    return t;
  }();
  return table;
}

}  // namespace

bool Utf8Check::feed(std::string_view piece) {
  if (bad_) return false;
  const auto* p = reinterpret_cast<const unsigned char*>(piece.data());
  const auto* end = p + piece.size();
  while (p < end) {
    if (pending_ == 0) {
      // Runs of ASCII, eight bytes at a time.
      while (end - p >= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        if (word & 0x8080808080808080u) break;
        p += 8;
      }
      if (p == end) break;
    }
    const unsigned char c = *p++;
    if (pending_ > 0) {
      if (c < low_ || c > high_) {
        bad_ = true;
        return false;
      }
      low_ = 0x80;
      high_ = 0xBF;
      --pending_;
      continue;
    }
    if (c < 0x80) continue;
    non_ascii_ = true;
    if (c >= 0xC2 && c <= 0xDF) {
      pending_ = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      pending_ = 2;
      if (c == 0xE0) low_ = 0xA0;   // no overlong forms
      if (c == 0xED) high_ = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
      pending_ = 3;
      if (c == 0xF0) low_ = 0x90;
      if (c == 0xF4) high_ = 0x8F;  // nothing above U+10FFFF
    } else {
      bad_ = true;
      return false;
    }
  }
  return true;
}

bool is_utf8_beyond_ascii(std::string_view text) {
  Utf8Check check;
  check.feed(text);
  return check.valid() && check.saw_non_ascii();
}

void Utf8ToShiftJis::convert(std::string_view complete, std::string& out) {
  const std::vector<uint16_t>& table = cp932_table();
  const auto* p = reinterpret_cast<const unsigned char*>(complete.data());
  const auto* end = p + complete.size();
  out.reserve(out.size() + complete.size());
  while (p < end) {
    const unsigned char lead = *p;
    if (lead < 0x80) {
      const auto* ascii = p;
      while (p < end && *p < 0x80) ++p;
      out.append(reinterpret_cast<const char*>(ascii), static_cast<size_t>(p - ascii));
      continue;
    }
    // A malformed sequence is one geta mark: its lead byte and the
    // continuation bytes that follow it, as many as the lead asks for.
    const size_t length = sequence_length(lead);
    size_t got = 1;
    while (got < length && p + got < end && is_continuation(p[got])) ++got;
    uint16_t code = kNone;
    if (length > 1 && got == length) {
      uint32_t u = lead & (0x7F >> length);
      for (size_t i = 1; i < length; ++i) u = u << 6 | (p[i] & 0x3F);
      static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
      // Overlong forms and surrogates are malformed; CP932 has nothing
      // beyond the Basic Multilingual Plane.
      if (u >= kLeast[length] && u < 0x10000 && (u < 0xD800 || u > 0xDFFF)) code = table[u];
    }
    p += got;
    if (code == kNone) {
      out.append(kGeta, 2);
    } else if (code < 0x100) {
      out.push_back(static_cast<char>(code));
    } else {
      out.push_back(static_cast<char>(code >> 8));
      out.push_back(static_cast<char>(code & 0xFF));
    }
  }
}

void Utf8ToShiftJis::feed(std::string_view piece, std::string& out) {
  if (piece.empty()) return;
  std::string joined;
  std::string_view text = piece;
  if (!carry_.empty()) {
    joined = carry_;
    joined += piece;
    text = joined;
  }
  if (at_start_) {
    // The mark may itself come in pieces.
    if (text.size() < kByteOrderMark.size() && kByteOrderMark.substr(0, text.size()) == text) {
      carry_ = text;
      return;
    }
    at_start_ = false;
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  }
  const size_t cut = complete_prefix(text);
  convert(text.substr(0, cut), out);
  carry_ = text.substr(cut);
}

void Utf8ToShiftJis::finish(std::string& out) {
  convert(carry_, out);
  carry_.clear();
  at_start_ = true;
}

}  // namespace dos
