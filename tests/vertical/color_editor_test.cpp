#include "vertical/color_editor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/screen_reader.h"
#include "support/session.h"
#include "support/temp_dir.h"
#include "vertical/color_settings.h"
#include "vertical_session.h"

namespace {

// From the viewer's start item, one to the left is the colour editor.
constexpr std::string_view kOpenEditor = "{left}{enter}";

// The x range of each field's frame on the graphic screen; y 384-399.
const int kFrameLeft[] = {238, 270, 302, 438};
constexpr int kFrameWidth = 26;

// The colour of field f's frame, when its whole outline has one colour;
// -1 otherwise.
int frame_colour(const pc98::Machine& m, int f) {
  const int left = kFrameLeft[f], right = left + kFrameWidth;
  const int colour = m.graphics.dot(left, 384);
  for (int x = left; x <= right; ++x)
    if (m.graphics.dot(x, 384) != colour || m.graphics.dot(x, 399) != colour) return -1;
  for (int y = 384; y <= 399; ++y)
    if (m.graphics.dot(left, y) != colour || m.graphics.dot(right, y) != colour) return -1;
  return colour;
}

// Only the selected field is framed, in palette entry 5; -1 for none.
void expect_frame(const pc98::Machine& m, int selected) {
  for (int f = 0; f < 4; ++f) EXPECT_EQ(frame_colour(m, f), f == selected ? 5 : 0) << "field " << f;
}

std::string two_digits(int v) {
  char s[8];
  std::snprintf(s, sizeof s, "%2d", v);
  return s;
}

TEST(VerticalColorEditor, RowTwentyFiveAndTheFirstField) {
  TempDir dir;
  dir.write(kCollection, test_collection(3));
  Session s(dir.path());
  s.keys(kOpenViewer).keys(kOpenEditor).check([&] {
    EXPECT_EQ(screen_row(25), std::string(21, ' ') + "背景色   R15 G14 B12        文字色 0          CR:決定      ");
    for (int c : {22, 27, 31, 35, 39, 50, 55, 68, 74}) EXPECT_EQ(s.attribute(c, 25), attr_of(6)) << c;
    EXPECT_TRUE(painted(32, 33, 25, 2));
    EXPECT_TRUE(painted(36, 37, 25, 4));
    EXPECT_TRUE(painted(40, 41, 25, 1));
    EXPECT_EQ(s.attribute(57, 25), attr_of(7));
    expect_frame(s.machine(), 0);
    // The inside of the frame is left alone.
    EXPECT_NE(s.machine().graphics.dot(251, 391), 5);
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

TEST(VerticalColorEditor, Keys) {
  const std::string up16 = [] {
    std::string k;
    for (int i = 0; i < 16; ++i) k += "{up}";
    return k;
  }();
  struct Case {
    std::string settings;  // VELDOR.DEF before the run; empty: the start values
    std::string keys;
    int red, green, blue, text, selected;
  };
  const std::string odd = settings_file(99, -3, 16, 39);
  const Case cases[] = {
      {"", "", 15, 14, 12, 0, 0},
      {"", up16, 15, 14, 12, 0, 0},
      {"", "{down}", 14, 14, 12, 0, 0},
      {"", "{right}", 15, 14, 12, 0, 1},
      {"", "{right}{right}", 15, 14, 12, 0, 2},
      {"", "{right}{right}{right}", 15, 14, 12, 0, 3},
      {"", "{right}{right}{right}{right}", 15, 14, 12, 0, 0},
      {"", "{left}", 15, 14, 12, 0, 3},
      {"", "{left}{left}", 15, 14, 12, 0, 2},
      {"", "{left}{left}{left}", 15, 14, 12, 0, 1},
      {"", "{left}{left}{left}{left}", 15, 14, 12, 0, 0},
      {"", "{left}{down}", 15, 14, 12, 0, 3},
      {"", "{left}{up}{up}{up}{up}{up}{up}{up}{up}", 15, 14, 12, 7, 3},
      {"", "{right}{down}{down}{right}{up}{left}{left}{down}", 14, 12, 13, 0, 0},
      {"", "x{esc}{space}u", 15, 14, 12, 0, 0},
      // Values from a file edited by hand come back into range as they move.
      {odd, "{up}", 15, -3, 16, 39, 0},
      {odd, "{down}", 98, -3, 16, 39, 0},
      {odd, "{right}{down}", 99, 0, 16, 39, 1},
      {odd, "{right}{up}", 99, -2, 16, 39, 1},
      {odd, "{left}{up}", 99, -3, 16, 7, 3},
      {settings_file(100, 14, -10, 12), "{up}{right}{right}{down}{right}{up}", 15, 14, 0, 7, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TempDir dir;
    dir.write(kCollection, test_collection(3));
    if (!c.settings.empty()) dir.write("VELDOR.DEF", c.settings);
    Session s(dir.path());
    s.keys(kOpenViewer).keys(kOpenEditor).keys(c.keys).check([&] {
      EXPECT_EQ(color_settings.background_red, c.red);
      EXPECT_EQ(color_settings.background_green, c.green);
      EXPECT_EQ(color_settings.background_blue, c.blue);
      EXPECT_EQ(color_settings.text_color, c.text);
      expect_frame(s.machine(), c.selected);
      // Only the values shown now, whatever was shown before.
      EXPECT_EQ(screen_text(31, 25, 11),
                "R" + two_digits(c.red) + " G" + two_digits(c.green) + " B" + two_digits(c.blue));
      const std::string text = std::to_string(c.text);
      EXPECT_EQ(screen_text(56, 25, 12), " " + text + std::string(11 - text.size(), ' '));
      // The book and the page follow at once.
      EXPECT_EQ(s.machine().graphics.palette[10], background_palette_value());
      EXPECT_TRUE(painted(1, 73, 3, page_text_colour()));
      EXPECT_TRUE(painted(1, 73, 23, page_text_colour()));
    });
    s.run();
    EXPECT_TRUE(s.ended_by_script());
  }
}

TEST(VerticalColorEditor, BookAndPageFollowEveryChange) {
  TempDir dir;
  dir.write(kCollection, test_collection(3));
  Session s(dir.path());
  s.keys(kOpenViewer).keys(kOpenEditor).keys("{down}{down}").check([&] {
    EXPECT_EQ(s.machine().graphics.palette[10], 0xEDC);
  });
  s.keys("{right}{up}{right}{down}").check([&] { EXPECT_EQ(s.machine().graphics.palette[10], 0xFDB); });
  s.keys("{right}{up}{up}{up}").check([&] {
    EXPECT_TRUE(painted(1, 73, 3, 3));
    EXPECT_EQ(s.colour(72, 3), 3);  // the title's 【
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

// Return saves at once, also when nothing changed; the editor starts on
// the first field every time.
TEST(VerticalColorEditor, ReturnWritesTheSettingsFileAtOnce) {
  TempDir dir;
  dir.write(kCollection, test_collection(3));
  // A file edited by hand: other lines, another order.
  dir.write("VELDOR.DEF", sjis("# mine\r\n文字色(       0- 7 ) = 3\r\n背景色( Blue  0-15 ) =7\r\n"
                               "背景色( Green 0-15 ) =6\r\n背景色( Red   0-15 ) =5\r\n"));
  Session s(dir.path());
  s.keys(kOpenViewer).keys(kOpenEditor).keys("{right}{right}{enter}").check([&] {
    EXPECT_EQ(dir.read("VELDOR.DEF"), settings_file(5, 6, 7, 3));
    expect_frame(s.machine(), -1);
    EXPECT_EQ(screen_text(8, 25, 15), page_line(1, 1));
    EXPECT_EQ(highlighted_item(), 2);
    EXPECT_EQ(screen_text(23, 25, 9), std::string(9, ' '));
    EXPECT_EQ(screen_text(76, 25, 5), std::string(5, ' '));
  });
  s.keys("{enter}").check([&] { expect_frame(s.machine(), 0); });
  s.keys("{down}{enter}").check([&] {
    EXPECT_EQ(dir.read("VELDOR.DEF"), settings_file(4, 6, 7, 3));
    EXPECT_EQ(s.machine().graphics.palette[10], 0x647);
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

}  // namespace
