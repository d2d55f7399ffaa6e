// The parts of the PC-98 character set that no Unicode conversion gives:
// what each ANK code shows, the vertical-writing forms of the kanji ROM, and
// the few glyphs we draw ourselves.
#pragma once

#include <array>
#include <cstdint>

namespace charrom_gen {

// Unicode character shown by each ANK code. 0x00 and 0xA0 are blank; the
// control codes get visible symbols so that no control character ever
// reaches text output.
constexpr std::array<char32_t, 0x20> kAnkControls = {
    U' ',      U'\u263A', U'\u263B', U'\u2661', U'\u2662', U'\u2667', U'\u2664', U'\u2022',
    U'\u25D8', U'\u25E6', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u21D1', U'\u21D3', U'\u21D2', U'\u21D0',
    U'\u2192', U'\u2190', U'\u2191', U'\u2193',  // the PC-98 arrows 0x1C-0x1F
};

// 0x80-0x9F: block elements and the single ruled lines.
constexpr std::array<char32_t, 0x20> kAnkGraphics80 = {
    U'\u2581', U'\u2582', U'\u2583', U'\u2584', U'\u2585', U'\u2586', U'\u2587', U'\u2588',
    U'\u258F', U'\u258E', U'\u258D', U'\u258C', U'\u258B', U'\u258A', U'\u2589', U'\u253C',
    U'\u2534', U'\u252C', U'\u2524', U'\u251C', U'\u2594', U'\u2500', U'\u2502', U'\u2595',
    U'\u250C', U'\u2510', U'\u2514', U'\u2518', U'\u256D', U'\u256E', U'\u2570', U'\u256F',
};

// 0xE0-0xFF: double ruled lines, triangles, card suits, circles, diagonals,
// the date and time kanji and a few more shapes.
constexpr std::array<char32_t, 0x20> kAnkGraphicsE0 = {
    U'\u2550', U'\u255E', U'\u256A', U'\u2561', U'\u25E2', U'\u25E3', U'\u25E5', U'\u25E4',
    U'\u2660', U'\u2665', U'\u2666', U'\u2663', U'\u25CF', U'\u25CB', U'\u2571', U'\u2572',
    U'\u2573', U'\u5186', U'\u5E74', U'\u6708', U'\u65E5', U'\u6642', U'\u5206', U'\u79D2',
    U'\u25B2', U'\u25BC', U'\u25C6', U'\u25A0', U'\u00A5', U'\u25A1', U'\u25C7', U'\u00D7',
};

constexpr char32_t ank_unicode(int code) {
  if (code < 0x20) return kAnkControls[static_cast<size_t>(code)];
  if (code < 0x7F) return static_cast<char32_t>(code);  // ASCII, 0x5C a backslash
  if (code == 0x7F) return U'\u2302';
  if (code < 0xA0) return kAnkGraphics80[static_cast<size_t>(code - 0x80)];
  if (code == 0xA0) return U' ';
  if (code < 0xE0) return static_cast<char32_t>(0xFF61 + (code - 0xA1));  // half-width kana
  return kAnkGraphicsE0[static_cast<size_t>(code - 0xE0)];
}

// Vertical forms, Shift-JIS 0xEB 0xD2 .. 0xEB 0xE6 (JIS 0x7654 .. 0x7668),
// in code order: the presentation form of each role.
struct VerticalForm {
  uint8_t sjis_trail;
  char32_t unicode;
  char32_t horizontal;  // the character it stands for in vertical writing
};
constexpr std::array<VerticalForm, 21> kVerticalForms = {{
    {0xD2, U'\uFE41', U'\u300C'},  // 「
    {0xD3, U'\uFE42', U'\u300D'},  // 」
    {0xD4, U'\uFE35', U'\uFF08'},  // （
    {0xD5, U'\uFE36', U'\uFF09'},  // ）
    {0xD6, U'\uFE3F', U'\u3008'},  // 〈 ＜
    {0xD7, U'\uFE40', U'\u3009'},  // 〉 ＞
    {0xD8, U'\uFE43', U'\u300E'},  // 『
    {0xD9, U'\uFE44', U'\u300F'},  // 』
    {0xDA, U'\uFE3B', U'\u3010'},  // 【
    {0xDB, U'\uFE3C', U'\u3011'},  // 】
    {0xDC, U'\uFE37', U'\uFF5B'},  // ｛
    {0xDD, U'\uFE38', U'\uFF5D'},  // ｝
    {0xDE, U'\uFE47', U'\uFF3B'},  // ［
    {0xDF, U'\uFE48', U'\uFF3D'},  // ］
    {0xE0, U'\uFE3D', U'\u300A'},  // 《
    {0xE1, U'\uFE3E', U'\u300B'},  // 》
    {0xE2, U'\uFE11', U'\u3001'},  // 、
    {0xE3, U'\uFE12', U'\u3002'},  // 。
    {0xE4, U'\uFE10', U'\uFF0C'},  // ，
    // ． has no vertical form of its own in Unicode; its glyph is the dot
    // moved to the upper right (see make_charrom), its text the full stop's.
    {0xE5, U'\uFE12', U'\uFF0E'},  // ．
    {0xE6, U'\uFE19', U'\u2026'},  // …
}};
constexpr uint8_t kVerticalFullStopTrail = 0xE5;

// Our own 8x16 arrows: unifont's are thin lines; these read well at a glance,
// the down arrow above all, which marks line ends.
constexpr std::array<uint8_t, 16> kArrowRight = {0x00, 0x00, 0x00, 0x00, 0x08, 0x0C, 0x0E, 0xFF,
                                                 0xFF, 0x0E, 0x0C, 0x08, 0x00, 0x00, 0x00, 0x00};
constexpr std::array<uint8_t, 16> kArrowLeft = {0x00, 0x00, 0x00, 0x00, 0x10, 0x30, 0x70, 0xFF,
                                                0xFF, 0x70, 0x30, 0x10, 0x00, 0x00, 0x00, 0x00};
constexpr std::array<uint8_t, 16> kArrowUp = {0x00, 0x00, 0x00, 0x18, 0x3C, 0x7E, 0xFF, 0x18,
                                              0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x00, 0x00};
constexpr std::array<uint8_t, 16> kArrowDown = {0x00, 0x00, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18,
                                                0x18, 0xFF, 0x7E, 0x3C, 0x18, 0x00, 0x00, 0x00};

// The glyph of a code the ROM does not hold.
constexpr std::array<uint16_t, 16> kEmptyBox = {0x0000, 0x7FFE, 0x4002, 0x4002, 0x4002, 0x4002,
                                                0x4002, 0x4002, 0x4002, 0x4002, 0x4002, 0x4002,
                                                0x4002, 0x4002, 0x7FFE, 0x0000};

}  // namespace charrom_gen
