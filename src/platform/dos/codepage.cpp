#include "platform/dos/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>

namespace dos {

namespace {

// One converter per direction for the whole run; iconv_open is not cheap.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ready()) iconv_close(cd_);
  }
  // The C library could load the converter (codepage_ready).
  bool ready() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts `in`; on a character without counterpart calls on_bad(pos) with
  // the offset of the offending input and expects the number of input bytes to
  // skip (0: give up). Returns false when given up.
  template <typename OnBad>
  bool run(std::string_view in, std::string& out, OnBad on_bad) {
    out.clear();
    if (!ready()) return false;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char chunk[512];
    size_t pos = 0;
    while (pos < in.size()) {
      char* src = const_cast<char*>(in.data() + pos);
      size_t src_left = in.size() - pos;
      char* dst = chunk;
      size_t dst_left = sizeof chunk;
      size_t r = iconv(cd_, &src, &src_left, &dst, &dst_left);
      int err = errno;
      out.append(chunk, static_cast<size_t>(dst - chunk));
      pos = in.size() - src_left;
      if (r != static_cast<size_t>(-1)) continue;
      if (err == E2BIG) continue;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      size_t skip = on_bad(pos, out);
      if (skip == 0) return false;
      pos += skip;
    }
    // Flush any shift state (none for these encodings, but harmless).
    char* dst = chunk;
    size_t dst_left = sizeof chunk;
    iconv(cd_, nullptr, nullptr, &dst, &dst_left);
    out.append(chunk, static_cast<size_t>(dst - chunk));
    return true;
  }

 private:
  iconv_t cd_;
};

Converter& to_utf8() {
  static Converter c("UTF-8", "CP932");
  return c;
}

Converter& to_cp932() {
  static Converter c("CP932", "UTF-8");
  return c;
}

// Bytes to skip for the bad UTF-8 character at in[pos]: its lead byte and
// the continuation bytes that belong to it.
size_t utf8_sequence_length(std::string_view in, size_t pos) {
  unsigned char c = static_cast<unsigned char>(in[pos]);
  size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3
             : (c & 0xF8) == 0xF0 ? 4 : 1;
  size_t i = 1;
  while (i < len && pos + i < in.size() && (static_cast<unsigned char>(in[pos + i]) & 0xC0) == 0x80)
    ++i;
  return i;
}

}  // namespace

bool codepage_ready() { return to_utf8().ready() && to_cp932().ready(); }

std::optional<std::string> cp932_to_utf8(std::string_view sjis) {
  std::string out;
  if (!to_utf8().run(sjis, out, [](size_t, std::string&) { return size_t{0}; }))
    return std::nullopt;
  return out;
}

std::optional<std::string> utf8_to_cp932(std::string_view utf8) {
  std::string out;
  if (!to_cp932().run(utf8, out, [](size_t, std::string&) { return size_t{0}; }))
    return std::nullopt;
  return out;
}

std::string utf8_to_cp932_lossy(std::string_view utf8, char replacement) {
  return utf8_to_cp932_lossy(utf8, std::string_view(&replacement, 1));
}

std::string utf8_to_cp932_lossy(std::string_view utf8, std::string_view replacement) {
  std::string out;
  to_cp932().run(utf8, out, [&](size_t pos, std::string& o) {
    o.append(replacement);
    return utf8_sequence_length(utf8, pos);
  });
  return out;
}

const char* sj(const char* utf8_literal) {
  // Node-based: the stored strings never move, so their pointers stay valid.
  static std::unordered_map<std::string, std::string> cache;
  auto it = cache.find(utf8_literal);
  if (it != cache.end()) return it->second.c_str();
  auto converted = utf8_to_cp932(utf8_literal);
  if (!converted) {
    std::fprintf(stderr, "veldor: text literal cannot be written in Shift-JIS: \"%s\"\n",
                 utf8_literal);
    std::abort();
  }
  return cache.emplace(utf8_literal, std::move(*converted)).first->second.c_str();
}

}  // namespace dos
