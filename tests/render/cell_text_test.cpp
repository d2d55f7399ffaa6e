#include "render/cell_text.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <vector>

namespace {

using render::ank_to_unicode;
using render::jis_to_unicode;

std::string utf8(char32_t ch) {
  std::string s;
  render::append_utf8(s, ch);
  return s;
}

// Shift-JIS bytes of a UTF-8 text (the host's CP932 converter).
std::string to_sjis(const std::string& text) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  std::string in = text, out(text.size() * 2 + 8, '\0');
  char* ip = in.data();
  char* op = out.data();
  size_t il = in.size(), ol = out.size();
  EXPECT_NE(iconv(cd, &ip, &il, &op, &ol), static_cast<size_t>(-1)) << text;
  iconv_close(cd);
  // iconv lowers `ol` by each byte it writes, so what is missing from out.size() is the length of
  // the result.
  out.resize(out.size() - ol);
  return out;
}

// Writes Shift-JIS bytes into text VRAM cells as the console does; returns
// the number of cells used.
int put_sjis(pc98::TextVram& text, int row, int column, const std::string& sjis) {
  int start = column;
  // A lead byte takes its trail byte with it, so the text must not end in half a pair, and it must
  // fit in the row, as the column is not checked.
  for (size_t i = 0; i < sjis.size(); ++i) {
    auto b = static_cast<unsigned char>(sjis[i]);
    size_t cell = static_cast<size_t>(row * pc98::kTextColumns + column);
    if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) {
      auto s2 = static_cast<unsigned char>(sjis[++i]);
      // 山 is 8E 52 in Shift-JIS: j1 = 2 * (0x8E - 0x71) + 1 = 0x3B and j2 = 0x52 - 0x1F = 0x33,
      // which is JIS 0x3B33. Two JIS rows share one lead byte; a trail byte of 0x9F or more means
      // the second of them.
      int j1 = 2 * (b - (b <= 0x9F ? 0x71 : 0xB1)) + 1;
      // 0x7F is no trail byte, so the bytes above it move down by one to close the gap.
      int t = s2 > 0x7F ? s2 - 1 : s2;
      int j2;
      if (t >= 0x9E) {
        j2 = t - 0x7D;
        ++j1;
      } else {
        j2 = t - 0x1F;
      }
      // The low byte holds the JIS row less 0x20 and the high byte the JIS column, with bit 7 set
      // in the right half: 0x3B33 becomes 0x331B and 0xB31B.
      text.chars[cell] = static_cast<uint16_t>((j1 - 0x20) | j2 << 8);
      text.chars[cell + 1] = static_cast<uint16_t>((j1 - 0x20) | (j2 | 0x80) << 8);
      column += 2;
    } else {
      text.chars[cell] = b;
      column += 1;
    }
  }
  return column - start;
}

TEST(AnkToUnicode, TableOfRoles) {
  const struct {
    uint8_t code;
    char32_t ch;
  } cases[] = {
      {0x41, U'A'},      {0x5C, U'\\'},     {0x7E, U'~'},      {0x20, U' '},      {0x00, U' '},
      {0xA1, U'\uFF61'}, {0xB1, U'\uFF71'}, {0xDF, U'\uFF9F'}, {0x1C, U'\u2192'}, {0x1D, U'\u2190'},
      {0x1E, U'\u2191'}, {0x1F, U'\u2193'}, {0x95, U'\u2500'}, {0x96, U'\u2502'}, {0x98, U'\u250C'},
      {0x99, U'\u2510'}, {0x9A, U'\u2514'}, {0x9B, U'\u2518'}, {0x9C, U'\u256D'}, {0x9D, U'\u256E'},
      {0x9E, U'\u2570'}, {0x9F, U'\u256F'}, {0x8F, U'\u253C'}, {0x90, U'\u2534'}, {0x91, U'\u252C'},
      {0x92, U'\u2524'}, {0x93, U'\u251C'}, {0xE0, U'\u2550'}, {0xE1, U'\u255E'}, {0xE2, U'\u256A'},
      {0xE3, U'\u2561'}, {0x80, U'\u2581'}, {0x87, U'\u2588'}, {0x88, U'\u258F'},
  };
  for (const auto& c : cases) EXPECT_EQ(ank_to_unicode(c.code), c.ch) << std::hex << int(c.code);
}

// Over all 256 codes the result is a space or above, with no DEL, C1 control or surrogate; a
// newline among them would break the dump's rows.
TEST(AnkToUnicode, NeverAControlCharacter) {
  for (int code = 0; code < 256; ++code) {
    char32_t ch = ank_to_unicode(static_cast<uint8_t>(code));
    EXPECT_GE(ch, U' ') << code;
    EXPECT_FALSE(ch >= 0x7F && ch <= 0x9F) << code;
    EXPECT_FALSE(ch >= 0xD800 && ch <= 0xDFFF) << code;
  }
}

// Two codes may share a character, as 0x7665 and 0x7667 both give U+FE12, so the mapping has no
// inverse.
TEST(JisToUnicode, TableOfCodes) {
  const struct {
    uint16_t jis;
    char32_t ch;
  } cases[] = {
      {0x3B33, U'山'},     {0x2422, U'あ'},     {0x2121, U'\u3000'}, {0x2D21, U'①'},
      {0x2D62, U'\u2116'}, {0x7426, U'熙'},     {0x2821, U'\u2500'}, {0x7654, U'\uFE41'},
      {0x7655, U'\uFE42'}, {0x7656, U'\uFE35'}, {0x7657, U'\uFE36'}, {0x7658, U'\uFE3F'},
      {0x7659, U'\uFE40'}, {0x765A, U'\uFE43'}, {0x765B, U'\uFE44'}, {0x765C, U'\uFE3B'},
      {0x765D, U'\uFE3C'}, {0x765E, U'\uFE37'}, {0x765F, U'\uFE38'}, {0x7660, U'\uFE47'},
      {0x7661, U'\uFE48'}, {0x7662, U'\uFE3D'}, {0x7663, U'\uFE3E'}, {0x7664, U'\uFE11'},
      {0x7665, U'\uFE12'}, {0x7666, U'\uFE10'}, {0x7667, U'\uFE12'}, {0x7668, U'\uFE19'},
      // Codes without a character: the geta mark.
      {0x2F21, U'\u3013'}, {0x2640, U'\u3013'}, {0x7669, U'\u3013'}, {0x0000, U'\u3013'},
      {0x7F7E, U'\u3013'},
  };
  for (const auto& c : cases) EXPECT_EQ(jis_to_unicode(c.jis), c.ch) << std::hex << c.jis;
}

TEST(AppendUtf8, EncodesEveryLength) {
  EXPECT_EQ(utf8(U'A'), "A");
  EXPECT_EQ(utf8(U'\u00A7'), "\xC2\xA7");
  EXPECT_EQ(utf8(U'山'), "\xE5\xB1\xB1");
  EXPECT_EQ(utf8(U'\U0001F600'), "\xF0\x9F\x98\x80");
  // Surrogates and values above 0x10FFFF have no UTF-8 form and come out as U+FFFD.
  EXPECT_EQ(utf8(static_cast<char32_t>(0xD800)), "\xEF\xBF\xBD");
  EXPECT_EQ(utf8(static_cast<char32_t>(0x110000)), "\xEF\xBF\xBD");
}

class CellTextTest : public testing::Test {
 protected:
  static pc98::Machine& fresh_machine() {
    pc98::reset_machine();
    return pc98::machine();
  }
  // GoogleTest builds a new fixture for each test, so this initialiser gives every test a machine
  // reset just before.
  pc98::Machine& m = fresh_machine();
  uint16_t& cell(int row, int column) {
    return m.text.chars[static_cast<size_t>(row * pc98::kTextColumns + column)];
  }
  uint16_t& attr(int row, int column) {
    return m.text.attrs[static_cast<size_t>(row * pc98::kTextColumns + column)];
  }
};

TEST_F(CellTextTest, CellCharPairsHalvesAndBlanksLoneOnes) {
  cell(0, 0) = 'Q';
  cell(0, 1) = 0x331B;  // 山 left
  cell(0, 2) = 0xB31B;  // 山 right
  cell(0, 3) = 0x331B;  // left half followed by ANK
  cell(0, 4) = 'x';
  cell(0, 5) = 0xB31B;  // right half alone
  cell(0, 6) = 0x2204;  // あ left, followed by 山's right half
  cell(0, 7) = 0xB31B;
  cell(0, 79) = 0x331B;  // left half in the last column

  auto at = [&](int column) { return render::cell_char(m.text, 0, column); };
  EXPECT_EQ(at(0).ch, U'Q');
  EXPECT_EQ(at(0).width, 1);
  EXPECT_EQ(at(1).ch, U'山');
  EXPECT_EQ(at(1).width, 2);
  // Column 2 is the right half of the 山 in column 1; asked for on its own it is a blank, so a row
  // must be walked by `width`.
  for (int column : {2, 3, 5, 6, 7, 79}) {
    EXPECT_EQ(at(column).ch, U' ') << column;
    EXPECT_EQ(at(column).width, 1) << column;
  }
  EXPECT_EQ(at(4).ch, U'x');
  // Row 25 and column 80 lie just past the screen and read as blanks.
  EXPECT_EQ(render::cell_char(m.text, 25, 0).ch, U' ');
  EXPECT_EQ(render::cell_char(m.text, 0, 80).ch, U' ');
}

std::string repeat(char c, int n) { return std::string(static_cast<size_t>(n), c); }

TEST_F(CellTextTest, FreshScreenDumpsBlankWhiteRows) {
  std::string want;
  for (int r = 0; r < 25; ++r) want += repeat(' ', 80) + "\n";
  want += "--\n";
  for (int r = 0; r < 25; ++r) want += repeat('7', 80) + "\n";
  want += "--\n";
  for (int r = 0; r < 25; ++r) want += repeat('.', 80) + "\n";
  want += "--\n";
  for (int r = 0; r < 25; ++r) want += repeat('1', 80) + "\n";
  EXPECT_EQ(render::text_dump(m), want);
}

TEST_F(CellTextTest, DumpShowsColoursAndMarks) {
  // Bits 5 to 7 hold the colour and bit 0 makes the cell shown: colour 7 gives 0xE1.
  for (int colour = 0; colour < 8; ++colour) attr(3, colour) = static_cast<uint16_t>(colour << 5 | 1);
  attr(4, 0) = 0xE1 | pc98::kAttrReverse;
  attr(4, 1) = 0xE1 | pc98::kAttrBlink;
  attr(4, 2) = 0xE1 | pc98::kAttrReverse | pc98::kAttrBlink;
  attr(4, 3) = 0xE1 | pc98::kAttrUnderline | pc98::kAttrVLine;
  attr(24, 79) = 0x41 | pc98::kAttrReverse;  // red

  std::string dump = render::text_dump(m);
  std::vector<std::string> lines;
  for (size_t p = 0, q; (q = dump.find('\n', p)) != std::string::npos; p = q + 1) lines.push_back(dump.substr(p, q - p));
  ASSERT_EQ(lines.size(), 103u);
  EXPECT_EQ(lines[25], "--");
  EXPECT_EQ(lines[51], "--");
  EXPECT_EQ(lines[26 + 3], "01234567" + repeat('7', 72));
  EXPECT_EQ(lines[26 + 24], repeat('7', 79) + "2");
  // R is reverse, B blink and X both; underline and vertical line leave the dot.
  EXPECT_EQ(lines[52 + 4], "RBX." + repeat('.', 76));
  EXPECT_EQ(lines[52 + 24], repeat('.', 79) + "R");
  EXPECT_EQ(lines[52 + 3], repeat('.', 80));
  EXPECT_EQ(lines[77], "--");
}

// The same character in one cell (an ANK graphic) and in two (Shift-JIS)
// looks alike in the first block; the widths block tells them apart.
TEST_F(CellTextTest, WidthsBlockTellsOneCellFromTwoCellCharacters) {
  cell(5, 0) = 0xF2;    // 年, ANK
  cell(5, 1) = 0x2F27;  // 年, JIS 0x472F
  cell(5, 2) = 0xAF27;
  cell(5, 3) = 0x95;    // ─, ANK
  cell(5, 4) = 0x2108;  // ─, JIS 0x2821
  cell(5, 5) = 0xA108;
  cell(5, 6) = 0xB31B;  // a right half alone
  cell(5, 7) = 0x331B;  // a left half without its partner
  cell(5, 78) = 0x331B;  // 山 at the row's end
  cell(5, 79) = 0xB31B;

  std::string dump = render::text_dump(m);
  std::vector<std::string> lines;
  for (size_t p = 0, q; (q = dump.find('\n', p)) != std::string::npos; p = q + 1) lines.push_back(dump.substr(p, q - p));
  ASSERT_EQ(lines.size(), 103u);
  EXPECT_EQ(lines[5], "年年──  " + repeat(' ', 70) + "山");
  // A "-" stands for the second cell of a two-cell character, so the widths row stays 80 long; a
  // lone half counts as 1.
  EXPECT_EQ(lines[78 + 5], "12-12-11" + repeat('1', 70) + "2-");
  EXPECT_EQ(lines[78 + 4], repeat('1', 80));
}

TEST_F(CellTextTest, ShiftJisTextComesBackThroughTheDump) {
  const std::vector<std::string> texts = {
      "俳句の会 ABC\\~ ﾃｽﾄｰ 「山」①№ ～―－ 熙",
      "　　　　　古池や蛙飛び込む水の音　芭蕉",
      "全角で八十桁を埋める行です。全角で八十桁を埋める行です。全角で八十桁を埋める行で",
  };
  const int rows[] = {2, 10, 24};
  std::vector<int> widths;
  for (size_t i = 0; i < texts.size(); ++i) widths.push_back(put_sjis(m.text, rows[i], 0, to_sjis(texts[i])));
  ASSERT_EQ(widths[2], 80);

  std::string dump = render::text_dump(m);
  std::vector<std::string> lines;
  for (size_t p = 0, q; (q = dump.find('\n', p)) != std::string::npos; p = q + 1) lines.push_back(dump.substr(p, q - p));
  ASSERT_EQ(lines.size(), 103u);
  // Padding counts cells, not bytes: 山 is three UTF-8 bytes but two cells.
  for (size_t i = 0; i < texts.size(); ++i)
    EXPECT_EQ(lines[static_cast<size_t>(rows[i])], texts[i] + repeat(' ', 80 - widths[i]));
  EXPECT_EQ(lines[3], repeat(' ', 80));
}

TEST_F(CellTextTest, ControlAndGraphicCellsDumpAsTheirSymbols) {
  const uint8_t codes[] = {0x00, 0x01, 0x1B, 0x1F, 0x7F, 0x95, 0x96, 0x98, 0xE0};
  for (size_t i = 0; i < std::size(codes); ++i) cell(0, static_cast<int>(i)) = codes[i];
  std::string dump = render::text_dump(m);
  std::string want;
  for (uint8_t c : codes) want += utf8(ank_to_unicode(c));
  EXPECT_EQ(dump.substr(0, want.size()), want);
  EXPECT_EQ(want.substr(0, 1), " ");
  // A raw ESC in the dump would act on a terminal that shows it.
  EXPECT_EQ(dump.find('\x1B'), std::string::npos);
}

}  // namespace
