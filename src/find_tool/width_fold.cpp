/*
 * Rewrites CP932 text so that each character has one form, and records for every byte written
 * where its source character began. The lookup tables are built on the first fold, by way of the
 * codepage conversion, and shared by later folds. One overload does the work in a single pass and
 * replaces what the caller's FoldedText held, so one buffer can serve line after line; the other
 * returns only the bytes.
 */
#include "find_tool/width_fold.h"

#include <array>
#include <memory>
#include <optional>

#include "platform/dos/codepage.h"
#include "platform/sjis_cells.h"

namespace find_tool {

namespace {

constexpr unsigned char kFirstKana = 0xA1;  // ｡
constexpr unsigned char kLastKana = 0xDF;   // ﾟ
constexpr unsigned char kVoicedMark = 0xDE;
constexpr unsigned char kSemiVoicedMark = 0xDF;
constexpr size_t kKanaCount = kLastKana - kFirstKana + 1;

// The half-width forms of U+FF61..U+FF9F in order, and their full-width
// letters; the kana that take a voiced or semi-voiced mark and the letters
// they make with it.
constexpr const char* kHalfKana =
    "｡｢｣､･ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝﾞﾟ";
constexpr const char* kFullKana =
    "。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
constexpr const char* kVoicedBases = "ｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾊﾋﾌﾍﾎｳ";
constexpr const char* kVoiced = "ガギグゲゴザジズゼゾダヂヅデドバビブベボヴ";
constexpr const char* kSemiVoicedBases = "ﾊﾋﾌﾍﾎ";
constexpr const char* kSemiVoiced = "パピプペポ";

using Letter = std::array<char, 2>;  // a two-byte character; {0, 0} for none

struct FoldTables {
  std::array<char, 0x10000> wide_to_ascii{};  // by the character's code; 0 for none
  std::array<Letter, kKanaCount> kana{};
  std::array<Letter, kKanaCount> voiced{};
  std::array<Letter, kKanaCount> semi_voiced{};
};

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string utf8_of(uint32_t u) {  // U+0800..U+FFFF
  return {static_cast<char>(0xE0 | (u >> 12)), static_cast<char>(0x80 | ((u >> 6) & 0x3F)),
          static_cast<char>(0x80 | (u & 0x3F))};
}

// A half-width kana is one CP932 byte and a full-width letter two, so byte i of `half` goes with
// bytes 2i and 2i+1 of `full`. Both strings must list their characters in the same order and
// number.
void pair_up(const char* halves, const char* letters, std::array<Letter, kKanaCount>& into) {
  const std::string half = dos::sj(halves);
  const std::string full = dos::sj(letters);
  for (size_t i = 0; i < half.size(); ++i)
    into[static_cast<unsigned char>(half[i]) - kFirstKana] = {full[2 * i], full[2 * i + 1]};
}

const FoldTables& tables() {
  static const std::unique_ptr<FoldTables> t = [] {
    auto made = std::make_unique<FoldTables>();
    // U+FF01..U+FF5E are ASCII 0x21..0x7E at full width; U+3000 is the space.
    for (uint32_t u = 0xFF01; u <= 0xFF5E; ++u) {
      const std::optional<std::string> wide = dos::utf8_to_cp932(utf8_of(u));
      // The entry stays 0, and the fold then copies such a character unchanged.
      if (!wide || wide->size() != 2) continue;
      const auto code = static_cast<uint16_t>(static_cast<unsigned char>((*wide)[0]) << 8 |
                                              static_cast<unsigned char>((*wide)[1]));
      // For Ａ, U+FF21, this gives 0x21 + 0x20 = 0x41, 'A', stored as 'a'.
      made->wide_to_ascii[code] = lower(static_cast<char>(u - 0xFF01 + 0x21));
    }
    made->wide_to_ascii[0x8140] = ' ';
    pair_up(kHalfKana, kFullKana, made->kana);
    pair_up(kVoicedBases, kVoiced, made->voiced);
    pair_up(kSemiVoicedBases, kSemiVoiced, made->semi_voiced);
    return made;
  }();
  return *t;
}

}  // namespace

void fold_widths(std::string_view text, FoldedText& out) {
  const FoldTables& t = tables();
  out.bytes.clear();
  out.source.clear();
  // The most a byte can grow is to two, when a half-width kana becomes full-width; `source` needs
  // one entry more for the end.
  out.bytes.reserve(text.size() * 2);
  out.source.reserve(text.size() * 2 + 1);
  auto put = [&out](const char* bytes, size_t n, size_t from) {
    out.bytes.append(bytes, n);
    out.source.insert(out.source.end(), n, static_cast<uint32_t>(from));
  };
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const size_t length = pc98::sjis_char_length(text, i);
    if (length == 2) {
      const auto code = static_cast<uint16_t>(b << 8 | static_cast<unsigned char>(text[i + 1]));
      if (const char ascii = t.wide_to_ascii[code]) put(&ascii, 1, i);
      else put(text.data() + i, 2, i);
      i += 2;
      continue;
    }
    if (b >= kFirstKana && b <= kLastKana) {
      const size_t k = b - kFirstKana;
      const auto mark = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
      const Letter* letter = &t.kana[k];
      size_t taken = 1;
      // ｶﾞ is 0xB6 0xDE: k is 21, voiced[21] holds ガ, and both bytes are taken under one source
      // offset. ｱ has no voiced letter, so ｱﾞ becomes ア and the mark is folded by itself on the
      // next round.
      if (mark == kVoicedMark && t.voiced[k][0]) letter = &t.voiced[k], taken = 2;
      else if (mark == kSemiVoicedMark && t.semi_voiced[k][0]) letter = &t.semi_voiced[k], taken = 2;
      put(letter->data(), 2, i);
      i += taken;
      continue;
    }
    const char c = lower(text[i]);
    put(&c, 1, i);
    ++i;
  }
  // Lets a match that runs to the last folded byte look up its end like any other.
  out.source.push_back(static_cast<uint32_t>(text.size()));
}

std::string fold_widths(std::string_view cp932) {
  FoldedText folded;
  fold_widths(cp932, folded);
  return std::move(folded.bytes);
}

}  // namespace find_tool
