// The two picture formats as the files lay them out, read into the graphic
// planes and the palette of the machine, and the same reader in memory.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/text_screen.h"
#include "graphics/lio.h"
#include "graphics/palette.h"
#include "picture_fixture.h"
#include "pictures/picture_file.h"
#include "pictures/picture_haiku.h"
#include "platform/machine.h"
#include "support/session.h"
#include "support/temp_dir.h"

namespace {

// Checks the picture reader at two levels. The plain tests hand file bytes to picture_geometry,
// picture_decode and picture_encode and compare sizes, dots and palettes; picture_bytes makes the
// input, and test_dot and test_colour give the expected values. The PictureOnScreen tests write
// such bytes into a temporary directory, name the file in a GAZOU= line and inspect the machine
// inside the callback given to show_with_checkpoint. Two further tests cover the name taken from
// that line and the vertical forms of characters.
const std::string kHaiku = sjis_haiku_line("古池や蛙飛び込む水の音", "芭蕉");

// The extension needs its dot and must end the name: KRC alone, PIC.KRC.TXT and a name with a
// space after the extension all give none.
TEST(PictureFormatOf, ByTheExtensionWithoutRegardToCase) {
  struct Case {
    const char* name;
    PictureFormat format;
  };
  const Case cases[] = {
      {"FUJI.KRC", PictureFormat::krc}, {"fuji.krc", PictureFormat::krc},
      {"Fuji.Krc", PictureFormat::krc}, {"UME.HGR", PictureFormat::hgr},
      {"ume.hgr", PictureFormat::hgr},  {"A:\\PICS\\UME.hGr", PictureFormat::hgr},
      {"PIC.KRC.TXT", PictureFormat::none}, {"KRC", PictureFormat::none},
      {"PIC.KR", PictureFormat::none},  {"PIC.KRCX", PictureFormat::none},
      {"PIC.PNG", PictureFormat::none}, {"", PictureFormat::none},
      {"PIC.KRC ", PictureFormat::none},
  };
  for (const Case& c : cases) EXPECT_EQ(picture_format_of(c.name), c.format) << c.name;
}

// A KRC header holds the last column and row, an HGR header the width and height, so 319,199 and
// 320,200 describe the same size. For it bpr is 319 / 8 + 1 = 40 bytes, xoff is (80 - 40) / 3 = 13
// bytes and yoff is (399 - 199) / 2 = 100 rows, each division rounded down.
TEST(PictureGeometry, SizesPlacesAndRefusedHeaders) {
  struct Case {
    PictureFormat format;
    int word0, word1;
    bool ok;
    int last_x, last_y, bpr, xoff, yoff;
  };
  const Case cases[] = {
      // A full screen: xoff 0, yoff 0, bpr 80.
      {PictureFormat::krc, 639, 399, true, 639, 399, 80, 0, 0},
      {PictureFormat::hgr, 640, 400, true, 639, 399, 80, 0, 0},
      // 320x200: bpr 40, xoff 13 (dot 104), yoff 100.
      {PictureFormat::hgr, 320, 200, true, 319, 199, 40, 13, 100},
      {PictureFormat::krc, 319, 199, true, 319, 199, 40, 13, 100},
      {PictureFormat::krc, 0, 0, true, 0, 0, 1, 26, 199},
      {PictureFormat::hgr, 1, 1, true, 0, 0, 1, 26, 199},
      {PictureFormat::hgr, 9, 3, true, 8, 2, 2, 26, 198},
      {PictureFormat::krc, 7, 398, true, 7, 398, 1, 26, 0},
      {PictureFormat::krc, 8, 1, true, 8, 1, 2, 26, 199},
      // Refused: wider than 640 or higher than 400 dots, an HGR 0.
      {PictureFormat::krc, 640, 0, false, 0, 0, 0, 0, 0},
      {PictureFormat::krc, 0, 400, false, 0, 0, 0, 0, 0},
      {PictureFormat::hgr, 641, 1, false, 0, 0, 0, 0, 0},
      {PictureFormat::hgr, 1, 401, false, 0, 0, 0, 0, 0},
      {PictureFormat::hgr, 0, 10, false, 0, 0, 0, 0, 0},
      {PictureFormat::hgr, 10, 0, false, 0, 0, 0, 0, 0},
      {PictureFormat::krc, 0xFFFF, 0xFFFF, false, 0, 0, 0, 0, 0},
      {PictureFormat::none, 10, 10, false, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    PictureGeometry g;
    const bool ok = picture_geometry(c.format, static_cast<uint16_t>(c.word0), static_cast<uint16_t>(c.word1), g);
    EXPECT_EQ(ok, c.ok) << c.word0 << "," << c.word1;
    // A refused header has no geometry to compare, and a verdict that differs from the table has
    // already been reported.
    if (!ok || !c.ok) continue;
    EXPECT_EQ(g.last_x, c.last_x) << c.word0;
    EXPECT_EQ(g.last_y, c.last_y) << c.word1;
    EXPECT_EQ(g.bpr, c.bpr) << c.word0;
    EXPECT_EQ(g.xoff, c.xoff) << c.word0;
    EXPECT_EQ(g.yoff, c.yoff) << c.word1;
  }
}

TEST(PictureDecode, PlaneOrderAndPaletteOfBothFormats) {
  for (PictureFormat format : {PictureFormat::krc, PictureFormat::hgr}) {
    const bool krc = format == PictureFormat::krc;
    // Both pairs of header words mean 21x5 dots. A row of 21 dots takes 3 bytes per plane, the
    // last of them used only in part.
    const std::string bytes = picture_bytes(format, krc ? 20 : 21, krc ? 4 : 5, 5, 3);
    PictureImage image;
    ASSERT_TRUE(picture_decode(format, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image));
    EXPECT_EQ(image.width, 21);
    EXPECT_EQ(image.height, 5);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 21; ++x) EXPECT_EQ(image.dot(x, y), test_dot(format, x, y)) << x << "," << y;
    for (int e = 0; e < 16; ++e) EXPECT_EQ(image.palette[static_cast<size_t>(e)], test_colour(e)) << e;
  }
}

// The limit of 4 + 8 bytes keeps the header and row 0, which is 4 planes of 2 bytes. Row 1 is then
// read as 1 bits in all four planes, hence colour 15.
TEST(PictureDecode, BytesPastTheEndReadAs0xFF) {
  // Cut inside the dot rows: the missing dots are colour 15, the palette
  // all 0xFF.
  const std::string cut = picture_bytes(PictureFormat::hgr, 16, 2, 2, 2, 4 + 8);
  PictureImage image;
  ASSERT_TRUE(picture_decode(PictureFormat::hgr, reinterpret_cast<const uint8_t*>(cut.data()), cut.size(), image));
  EXPECT_EQ(image.dot(0, 1), 15);
  EXPECT_EQ(image.dot(15, 1), 15);
  for (const auto& entry : image.palette) EXPECT_EQ(entry, (std::array<uint8_t, 3>{0xFF, 0xFF, 0xFF}));
  // Cut inside the palette of a KRC file: entries up to the cut, then 0xFF.
  const std::string full = picture_bytes(PictureFormat::krc, 7, 0, 1, 1);
  // The palette is the last 48 bytes, three to an entry. Keeping 7 of them leaves entries 0 and 1
  // whole and the first byte of entry 2.
  const std::string part = full.substr(0, full.size() - 48 + 7);
  ASSERT_TRUE(picture_decode(PictureFormat::krc, reinterpret_cast<const uint8_t*>(part.data()), part.size(), image));
  EXPECT_EQ(image.palette[0], test_colour(0));
  EXPECT_EQ(image.palette[1], test_colour(1));
  EXPECT_EQ(image.palette[2], (std::array<uint8_t, 3>{test_colour(2)[0], 0xFF, 0xFF}));
  EXPECT_EQ(image.palette[3], (std::array<uint8_t, 3>{0xFF, 0xFF, 0xFF}));
  // A header cut short is 0xFF: no picture.
  EXPECT_FALSE(picture_decode(PictureFormat::krc, reinterpret_cast<const uint8_t*>(full.data()), 3, image));
}

TEST(PictureEncode, WritesWhatTheReaderReads) {
  for (PictureFormat format : {PictureFormat::krc, PictureFormat::hgr}) {
    PictureImage image;
    image.width = 13;
    image.height = 3;
    // Steps of 7 modulo 16 pass through all 16 colours before repeating, so the 39 dots of a 13x3
    // picture use every colour.
    for (int i = 0; i < 39; ++i) image.dots.push_back(static_cast<uint8_t>((i * 7) % 16));
    for (int e = 0; e < 16; ++e) image.palette[static_cast<size_t>(e)] = test_colour(e);
    const auto bytes = picture_encode(format, image);
    const bool krc = format == PictureFormat::krc;
    // Header 4, then 4 planes of 2 bytes for each of 3 rows, the extra KRC word and 16 palette
    // entries of 3 bytes: 78 bytes for KRC, 76 for HGR. The assertion also guards the indexing
    // below.
    ASSERT_EQ(bytes.size(), 4u + 4 * 2 * 3 + (krc ? 2u : 0u) + 48);
    EXPECT_EQ(bytes[0], krc ? 12 : 13);
    EXPECT_EQ(bytes[2], krc ? 2 : 3);
    PictureImage back;
    ASSERT_TRUE(picture_decode(format, bytes.data(), bytes.size(), back));
    EXPECT_EQ(back.dots, image.dots);
    EXPECT_EQ(back.palette, image.palette);
    // The dots past the width are 0 in every plane.
    for (size_t k = 4; k + 1 < 4 + 24u; k += 2) EXPECT_EQ(bytes[k + 1] & 0x07, 0) << k;
  }
  // One dot over the limit. The dots are filled in to match the size, so the width is the reason
  // for the refusal, which shows as an empty result.
  PictureImage too_wide;
  too_wide.width = 641;
  too_wide.height = 1;
  too_wide.dots.assign(641, 0);
  EXPECT_TRUE(picture_encode(PictureFormat::krc, too_wide).empty());
  EXPECT_TRUE(picture_encode(PictureFormat::none, PictureImage{}).empty());
}

// --- read into the machine by show_picture_haiku ---

class PictureOnScreen : public ::testing::Test {
 protected:
  // gtest builds a new fixture object for each test, so dir_ already exists when the machine is
  // set up on it.
  void SetUp() override { fresh_machine(dir_); }
  TempDir dir_;
};

// word0 and word1 go into the header as the format counts them. xoff is in bytes and yoff in rows
// of the 80x400 byte screen.
struct ScreenCase {
  const char* name;
  PictureFormat format;
  int word0, word1;
  int bpr, rows, xoff, yoff;
};

TEST_F(PictureOnScreen, EveryByteGoesToItsPlaneAtThePicturesPlace) {
  const ScreenCase cases[] = {
      {"FULL.KRC", PictureFormat::krc, 639, 399, 80, 400, 0, 0},
      {"HALF.HGR", PictureFormat::hgr, 320, 200, 40, 200, 13, 100},
      {"small.krc", PictureFormat::krc, 100, 9, 13, 10, 22, 195},
      {"Tiny.Hgr", PictureFormat::hgr, 1, 1, 1, 1, 26, 199},
      {"ODD.HGR", PictureFormat::hgr, 9, 3, 2, 3, 26, 198},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Bytes outside the picture are expected to be 0, so each case starts on a new machine without
    // the previous picture.
    fresh_machine(dir_);
    dir_.write(c.name, picture_bytes(c.format, c.word0, c.word1, c.rows, c.bpr));
    // Block b of a file row belongs to the plane that this table names for the format;
    // hardware_plane turns that into the index in the machine's planes.
    const auto& planes = picture_planes(c.format);
    bool checked = false;
    const int result = show_with_checkpoint(std::string("GAZOU=") + c.name + "\n", kHaiku, [&] {
      // A result of 0 does not prove that the callback ran, so the flag is checked after the call;
      // otherwise the comparisons could be skipped unnoticed.
      checked = true;
      const auto& g = pc98::machine().graphics;
      EXPECT_TRUE(g.analog_mode);
      int wrong = 0;
      for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 80; ++x) {
          // Screen position back to file position. For small.krc, with xoff 22 and yoff 195, the
          // first file byte belongs at 195 * 80 + 22 = 15622, and bytes before it must be 0.
          const int r = y - c.yoff, i = x - c.xoff;
          const bool inside = r >= 0 && r < c.rows && i >= 0 && i < c.bpr;
          for (int b = 0; b < 4; ++b) {
            const uint8_t want = inside ? test_byte(r, b, i) : 0;
            const uint8_t got = g.planes[static_cast<size_t>(hardware_plane(planes[static_cast<size_t>(b)]))]
                                        [static_cast<size_t>(y * 80 + x)];
            // The counter rises only on a mismatch. The first four are reported one by one, the
            // total by the check after the loops.
            if (got != want && ++wrong < 5) ADD_FAILURE() << "row " << y << " byte " << x << " block " << b;
          }
        }
      EXPECT_EQ(wrong, 0);
      for (int e = 0; e < 16; ++e) {
        const auto v = test_colour(e);
        // The file stores red, green, blue; the machine's entry has green in the high digit, then
        // red, then blue. Red 15, green 0, blue 11 becomes 0x0FB.
        EXPECT_EQ(g.palette[static_cast<size_t>(e)], (v[1] << 8) | (v[0] << 4) | v[2]) << e;
      }
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(checked);
  }
}

// Entries 0 and 15 are both checked, so the palette has to line up at its start and at its end.
TEST_F(PictureOnScreen, TheWordBeforeAKrcPaletteIsDropped) {
  // Without the word the palette would start two bytes early.
  dir_.write("W.KRC", picture_bytes(PictureFormat::krc, 7, 0, 1, 1));
  show_with_checkpoint("GAZOU=W.KRC\n", kHaiku, [&] {
    EXPECT_EQ(pc98::machine().graphics.palette[0], 0xF00);  // red 0, green 15, blue 0
    EXPECT_EQ(pc98::machine().graphics.palette[15], 0x0FB);  // red 15, green 0, blue 11
  });
}

// A row takes 4 planes of 2 bytes, so the limit of 4 + 8 * 2 keeps two of the four rows.
TEST_F(PictureOnScreen, AShortFileShowsColour15AndAWhitePalette) {
  dir_.write("CUT.HGR", picture_bytes(PictureFormat::hgr, 16, 4, 4, 2, 4 + 8 * 2));
  show_with_checkpoint("GAZOU=CUT.HGR\n", kHaiku, [&] {
    const auto& g = pc98::machine().graphics;
    // Gives yoff 198 and xoff 26, so the picture starts at dot 208 and the two missing rows are
    // screen rows 200 and 201.
    const int yoff = (399 - 3) / 2, xoff = (80 - 2) / 3;
    EXPECT_EQ(g.dot(xoff * 8, yoff), test_dot(PictureFormat::hgr, 0, 0));
    for (int y = yoff + 2; y <= yoff + 3; ++y)
      for (int x = xoff * 8; x < xoff * 8 + 16; ++x) EXPECT_EQ(g.dot(x, y), 15) << x << "," << y;
    for (int e = 0; e < 16; ++e) EXPECT_EQ(g.palette[static_cast<size_t>(e)], 0xFFF) << e;
  });
}

TEST_F(PictureOnScreen, WhatCannotBeShownDrawsNothingAndTakesNoKey) {
  // 640 is the last column in a KRC header, so this asks for 641 dots. No rows are supplied for
  // these five files, as the header alone must refuse them.
  dir_.write("WIDE.KRC", picture_bytes(PictureFormat::krc, 640, 10, 0, 0));
  dir_.write("HIGH.KRC", picture_bytes(PictureFormat::krc, 10, 400, 0, 0));
  dir_.write("WIDE.HGR", picture_bytes(PictureFormat::hgr, 641, 10, 0, 0));
  dir_.write("ZEROW.HGR", picture_bytes(PictureFormat::hgr, 0, 10, 0, 0));
  dir_.write("ZEROH.HGR", picture_bytes(PictureFormat::hgr, 10, 0, 0, 0));
  // One byte short of a header: the missing high byte reads as 0xFF, which makes the last row
  // 0xFF00, far over 399.
  dir_.write("SHORT.KRC", std::string(3, '\0'));
  dir_.write("EMPTY.HGR", "");
  // This file and NOEXT hold a valid KRC picture, so only their names can be the reason for the
  // refusal.
  dir_.write("PIC.PNG", picture_bytes(PictureFormat::krc, 7, 0, 1, 1));
  dir_.write("NOEXT", picture_bytes(PictureFormat::krc, 7, 0, 1, 1));
  // Makes DIR.KRC a directory, a name with the right extension that cannot be read as a picture.
  dir_.write("DIR.KRC/INNER", "x");
  const char* names[] = {"WIDE.KRC", "HIGH.KRC", "WIDE.HGR", "ZEROW.HGR", "ZEROH.HGR", "SHORT.KRC",
                         "EMPTY.HGR", "PIC.PNG",  "NOEXT",    "MISSING.KRC", "DIR.KRC", ""};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    fresh_machine(dir_);
    auto& m = pc98::machine();
    // Text, a filled box and the standard palette go up first, so that clearing or drawing before
    // the refusal would show in the comparison with the copies taken below.
    text_printf_at(5, 5, "%s", "list text");
    lio_line(0, 0, 639, 399, 9, kFilledBox);
    palette_standard();
    const auto text = m.text;
    const auto graphics = m.graphics.planes;
    const auto palette = m.graphics.palette;
    bool waited = false;
    EXPECT_EQ(show_with_checkpoint(std::string("GAZOU=") + name + "\n", kHaiku, [&] { waited = true; }), 1);
    EXPECT_FALSE(waited);
    EXPECT_EQ(m.text.chars, text.chars);
    EXPECT_EQ(m.text.attrs, text.attrs);
    EXPECT_TRUE(m.graphics.planes == graphics);
    EXPECT_EQ(m.graphics.palette, palette);
  }
  // A line without the tag names nothing.
  EXPECT_EQ(show_with_checkpoint("WIDE.KRC\n", kHaiku, nullptr), 1);
}

// The tag is matched in capitals, anywhere in the line, and its first occurrence counts.
// Everything after it belongs to the name, spaces and a second tag included.
TEST(PictureName, TheTextAfterTheTagUpToTheLineFeed) {
  EXPECT_EQ(picture_name_of("GAZOU=FUJI.KRC\n"), "FUJI.KRC");
  EXPECT_EQ(picture_name_of("GAZOU=FUJI.KRC"), "FUJI.KRC");
  EXPECT_EQ(picture_name_of("  picture GAZOU=A:\\P\\X.HGR\n"), "A:\\P\\X.HGR");
  EXPECT_EQ(picture_name_of("GAZOU=\n"), "");
  EXPECT_EQ(picture_name_of("gazou=X.KRC\n"), "");
  EXPECT_EQ(picture_name_of("GAZOU=A.KRC GAZOU=B.KRC\n"), "A.KRC GAZOU=B.KRC");
}

TEST(PictureVerticalForm, TheTableOfTheVerticalPagesElseTheOwnCode) {
  struct Case {
    uint8_t trail, first, second;
  };
  const Case cases[] = {
      {0x75, 0xEB, 0xD2},  // 「
      {0x76, 0xEB, 0xD3},  // 」
      {0x41, 0xEB, 0xE2},  // 、
      {0x42, 0xEB, 0xE3},  // 。
      {0x5B, 0x81, 0x62},  // ー
      {0x79, 0xEB, 0xDA},  // 【
      {0x40, 0x81, 0x40},  // the full-width space keeps its code
      {0x99, 0x81, 0x99},  // ☆
  };
  for (const Case& c : cases) {
    const char trail = static_cast<char>(c.trail);
    // Filled with x so that the closing zero must come from the call and cannot be left over from
    // the initialisation.
    char cell[3] = {'x', 'x', 'x'};
    picture_vertical_form(&trail, cell);
    EXPECT_EQ(static_cast<uint8_t>(cell[0]), c.first) << int(c.trail);
    EXPECT_EQ(static_cast<uint8_t>(cell[1]), c.second) << int(c.trail);
    EXPECT_EQ(cell[2], '\0');
  }
}

}  // namespace
