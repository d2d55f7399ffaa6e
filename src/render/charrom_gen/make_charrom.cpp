// Build-time tool: makes the character ROM tables from unifont .hex files.
//   make_charrom OUT.cpp PRIMARY.hex FALLBACK.hex
// PRIMARY (the Japanese glyph forms) wins over FALLBACK for every code point.
#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sjis_cells.h"
#include "render/charrom_gen/pc98_charset.h"
#include "render/charrom_tables.h"

namespace {

using charrom_gen::ank_unicode;
using Rows16 = std::array<uint16_t, 16>;
using Rows8 = std::array<uint8_t, 16>;

// One unifont glyph: 8 or 16 dots wide, rows left-aligned in 16 bits.
struct Glyph {
  int width = 0;
  Rows16 rows{};
};

using Font = std::map<char32_t, Glyph>;

bool read_hex_font(const std::string& path, Font& font) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  int line_number = 0;
  while (std::getline(in, line)) {
    ++line_number;
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string bits = line.substr(colon + 1);
    while (!bits.empty() && (bits.back() == '\r' || bits.back() == ' ')) bits.pop_back();
    if (bits.size() != 32 && bits.size() != 64) continue;  // not an 8x16 or 16x16 glyph
    Glyph g;
    g.width = bits.size() == 32 ? 8 : 16;
    size_t digits = bits.size() / 16;
    try {
      for (size_t r = 0; r < 16; ++r) {
        unsigned v = static_cast<unsigned>(std::stoul(bits.substr(r * digits, digits), nullptr, 16));
        g.rows[r] = static_cast<uint16_t>(g.width == 8 ? v << 8 : v);
      }
      font.emplace(static_cast<char32_t>(std::stoul(line.substr(0, colon), nullptr, 16)), g);
    } catch (const std::exception&) {
      std::cerr << path << ":" << line_number << ": not a glyph line\n";
      return false;
    }
  }
  return true;
}

class Fonts {
 public:
  Fonts(Font primary, Font fallback) : primary_(std::move(primary)), fallback_(std::move(fallback)) {}

  // The glyph of the wanted width if either font has one (primary first),
  // else any glyph of the character.
  std::optional<Glyph> find(char32_t cp, int wanted_width) const {
    for (const Font* f : {&primary_, &fallback_}) {
      auto it = f->find(cp);
      if (it != f->end() && it->second.width == wanted_width) return it->second;
    }
    for (const Font* f : {&primary_, &fallback_}) {
      auto it = f->find(cp);
      if (it != f->end()) return it->second;
    }
    return std::nullopt;
  }

 private:
  Font primary_, fallback_;
};

// Ruled lines and blocks must reach the cell edges when widened.
bool joins_edges(char32_t cp) { return cp >= 0x2500 && cp <= 0x259F; }

// A 16-wide glyph in an 8-wide cell: each pair of columns folded into one,
// so no stroke is lost.
Rows8 fit_to_8(const Glyph& g) {
  Rows8 out{};
  for (size_t r = 0; r < 16; ++r) {
    if (g.width == 8) {
      out[r] = static_cast<uint8_t>(g.rows[r] >> 8);
      continue;
    }
    uint8_t v = 0;
    for (int k = 0; k < 8; ++k)
      if ((g.rows[r] >> (14 - 2 * k)) & 3) v = static_cast<uint8_t>(v | (0x80 >> k));
    out[r] = v;
  }
  return out;
}

// An 8-wide glyph in a 16-wide cell: ruled lines and blocks stretched to the
// edges, everything else centred.
Rows16 fit_to_16(const Glyph& g, char32_t cp) {
  if (g.width == 16) return g.rows;
  Rows16 out{};
  for (size_t r = 0; r < 16; ++r) {
    unsigned narrow = g.rows[r] >> 8;
    if (joins_edges(cp)) {
      unsigned v = 0;
      for (int k = 0; k < 8; ++k)
        if ((narrow >> (7 - k)) & 1) v |= 0xC000u >> (2 * k);
      out[r] = static_cast<uint16_t>(v);
    } else {
      out[r] = static_cast<uint16_t>(narrow << 4);
    }
  }
  return out;
}

// Bounding box of the lit dots of a 16-wide glyph.
struct Box {
  int top = 16, bottom = -1, left = 16, right = -1;
};
Box ink_box(const Rows16& rows) {
  Box b;
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 16; ++c)
      if ((rows[static_cast<size_t>(r)] >> (15 - c)) & 1) {
        b.top = std::min(b.top, r);
        b.bottom = std::max(b.bottom, r);
        b.left = std::min(b.left, c);
        b.right = std::max(b.right, c);
      }
  return b;
}

// The ink of `src` moved so that its top right corner meets the top right
// corner of the ink of `ref` (how the vertical punctuation sits).
Rows16 move_ink_like(const Rows16& src, const Rows16& ref) {
  Box s = ink_box(src), t = ink_box(ref);
  if (s.bottom < 0 || t.bottom < 0) return src;
  int dy = t.top - s.top, dx = t.right - s.right;
  Rows16 out{};
  for (int r = 0; r < 16; ++r) {
    int nr = r + dy;
    if (nr < 0 || nr > 15) continue;
    unsigned v = src[static_cast<size_t>(r)];
    v = dx >= 0 ? v >> dx : v << -dx;
    out[static_cast<size_t>(nr)] = static_cast<uint16_t>(out[static_cast<size_t>(nr)] | (v & 0xFFFF));
  }
  return out;
}

std::array<unsigned char, 2> jis_to_sjis(int j1, int j2) {
  uint16_t s = pc98::jis_to_sjis(static_cast<uint16_t>(j1 << 8 | j2));
  return {static_cast<unsigned char>(s >> 8), static_cast<unsigned char>(s & 0xFF)};
}

class Cp932 {
 public:
  Cp932() : cd_(iconv_open("UTF-32LE", "CP932")) {}
  ~Cp932() {
    if (ok()) iconv_close(cd_);
  }
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // The one character of a two-byte code; 0 when there is none (or only a
  // private-use one).
  char32_t decode(std::array<unsigned char, 2> sjis) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char in[2] = {static_cast<char>(sjis[0]), static_cast<char>(sjis[1])};
    unsigned char out[16] = {};
    char* ip = in;
    char* op = reinterpret_cast<char*>(out);
    size_t il = 2, ol = sizeof out;
    if (iconv(cd_, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0) return 0;
    if (sizeof out - ol != 4) return 0;
    char32_t cp = static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
    if (cp >= 0xE000 && cp <= 0xF8FF) return 0;
    return cp;
  }

 private:
  iconv_t cd_;
};

struct Tables {
  std::array<Rows8, 256> ank{};
  std::array<char32_t, 256> ank_unicode{};
  std::vector<Rows16> kanji{};  // distinct glyphs, [0] the empty box
  std::array<uint16_t, render::rom::kJisCodes> kanji_index{};
  std::array<char32_t, render::rom::kJisCodes> kanji_unicode{};
};

bool build_ank(const Fonts& fonts, Tables& t) {
  for (int code = 0; code < 256; ++code) {
    char32_t cp = ank_unicode(code);
    t.ank_unicode[static_cast<size_t>(code)] = cp;
    auto g = fonts.find(cp, 8);
    if (!g) {
      std::cerr << "make_charrom: no glyph for ANK " << code << " (U+" << std::hex
                << static_cast<unsigned>(cp) << ")\n";
      return false;
    }
    t.ank[static_cast<size_t>(code)] = fit_to_8(*g);
  }
  t.ank[0x1C] = charrom_gen::kArrowRight;
  t.ank[0x1D] = charrom_gen::kArrowLeft;
  t.ank[0x1E] = charrom_gen::kArrowUp;
  t.ank[0x1F] = charrom_gen::kArrowDown;
  t.ank[0x00] = Rows8{};
  t.ank[0xA0] = Rows8{};
  return true;
}

bool build_kanji(const Fonts& fonts, Tables& t) {
  Cp932 cp932;
  if (!cp932.ok()) {
    std::cerr << "make_charrom: iconv has no CP932\n";
    return false;
  }
  std::map<Rows16, uint16_t> seen;
  auto intern = [&](const Rows16& rows) {
    auto [it, fresh] = seen.emplace(rows, static_cast<uint16_t>(t.kanji.size()));
    if (fresh) t.kanji.push_back(rows);
    return it->second;
  };
  intern(charrom_gen::kEmptyBox);

  const int vertical_row = 0x76;  // Shift-JIS lead 0xEB, trails 0xD2-0xE6
  for (int j1 = render::rom::kJisRowFirst; j1 <= render::rom::kJisRowLast; ++j1) {
    for (int j2 = render::rom::kJisCellFirst; j2 <= render::rom::kJisCellLast; ++j2) {
      auto sjis = jis_to_sjis(j1, j2);
      char32_t cp = cp932.decode(sjis);
      std::optional<Rows16> rows;
      if (j1 == vertical_row) {
        for (const auto& v : charrom_gen::kVerticalForms) {
          if (v.sjis_trail != sjis[1]) continue;
          cp = v.unicode;
          if (v.sjis_trail == charrom_gen::kVerticalFullStopTrail) {
            auto dot = fonts.find(v.horizontal, 16);
            auto ref = fonts.find(U'\uFE12', 16);
            if (dot && ref) rows = move_ink_like(fit_to_16(*dot, v.horizontal), fit_to_16(*ref, U'\uFE12'));
          }
        }
      }
      size_t i = static_cast<size_t>(render::rom::jis_index(static_cast<uint16_t>(j1 << 8 | j2)));
      if (cp == 0) continue;  // no character: the empty box
      if (!rows) {
        auto g = fonts.find(cp, 16);
        if (!g) continue;
        rows = fit_to_16(*g, cp);
      }
      t.kanji_unicode[i] = cp;
      t.kanji_index[i] = intern(*rows);
    }
  }
  return true;
}

bool write_tables(const std::string& path, const Tables& t) {
  std::ostringstream o;
  o << "// Generated by make_charrom from unifont. Do not edit.\n"
       "#include \"render/charrom_tables.h\"\n\n"
       "namespace render::rom {\n\n";
  char buf[16];
  o << "const uint8_t kAnkGlyphs[256][16] = {\n";
  for (const auto& g : t.ank) {
    o << "  {";
    for (auto v : g) {
      std::snprintf(buf, sizeof buf, "0x%02X,", v);
      o << buf;
    }
    o << "},\n";
  }
  o << "};\n\nconst char32_t kAnkUnicode[256] = {\n";
  for (size_t i = 0; i < t.ank_unicode.size(); ++i) {
    std::snprintf(buf, sizeof buf, "0x%04X,", static_cast<unsigned>(t.ank_unicode[i]));
    o << buf << ((i % 16 == 15) ? "\n" : "");
  }
  o << "};\n\nconst uint16_t kKanjiGlyphs[][16] = {\n";
  for (const auto& g : t.kanji) {
    o << "  {";
    for (auto v : g) {
      std::snprintf(buf, sizeof buf, "0x%04X,", v);
      o << buf;
    }
    o << "},\n";
  }
  o << "};\n\nconst uint16_t kKanjiGlyphIndex[kJisCodes] = {\n";
  for (size_t i = 0; i < t.kanji_index.size(); ++i)
    o << t.kanji_index[i] << ((i % 24 == 23) ? ",\n" : ",");
  o << "};\n\nconst char32_t kKanjiUnicode[kJisCodes] = {\n";
  for (size_t i = 0; i < t.kanji_unicode.size(); ++i) {
    std::snprintf(buf, sizeof buf, "0x%04X,", static_cast<unsigned>(t.kanji_unicode[i]));
    o << buf << ((i % 16 == 15) ? "\n" : "");
  }
  o << "};\n\n}  // namespace render::rom\n";

  // Write through a temporary so an interrupted build leaves no half file.
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary);
    out << o.str();
    if (!out.flush()) return false;
  }
  return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: make_charrom OUT.cpp PRIMARY.hex FALLBACK.hex\n";
    return 2;
  }
  Font primary, fallback;
  if (!read_hex_font(argv[2], primary) || !read_hex_font(argv[3], fallback)) {
    std::cerr << "make_charrom: cannot read " << argv[2] << " or " << argv[3] << "\n";
    return 1;
  }
  Fonts fonts(std::move(primary), std::move(fallback));
  Tables t;
  if (!build_ank(fonts, t) || !build_kanji(fonts, t)) return 1;
  if (!write_tables(argv[1], t)) {
    std::cerr << "make_charrom: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
