/*
 * Checks how the four colour settings travel from VELDOR.DEF through `color_settings` to palette
 * entry 10 and the text attributes, and back to disk. The whole-program tests queue keys and
 * checks on a `Session`, and nothing happens until `run()` plays them in order. The fixture tests
 * skip the session and call the loader or `palette_apply()` directly on a reset machine. Both
 * kinds share the global `color_settings` and the global disk fault hook, so a test sets what it
 * needs and takes its hook away again.
 */
#include "vertical/color_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/dos/drives.h"
#include "platform/dos/fault_seam.h"
#include "platform/machine.h"
#include "support/disk_full.h"
#include "support/own_files_left.h"
#include "support/screen_reader.h"
#include "support/session.h"
#include "support/temp_dir.h"
#include "vertical_session.h"

namespace {

namespace fs = std::filesystem;

// The palette of a vertical page: the standard colours, the book's outline
// in entry 15 and its pages (entry 10) in the background colour.
constexpr uint16_t kPagePalette[16] = {0x000, 0x00F, 0x0F0, 0x0FF, 0xF00, 0xF0F, 0xFF0, 0xFFF,
                                       0x777, 0x00A, 0xEFC, 0x0AA, 0xA00, 0xA0A, 0xAA0, 0xAAA};

void expect_settings(int red, int green, int blue, int text) {
  EXPECT_EQ(color_settings.background_red, red);
  EXPECT_EQ(color_settings.background_green, green);
  EXPECT_EQ(color_settings.background_blue, blue);
  EXPECT_EQ(color_settings.text_color, text);
}

// The first check is queued before any key, so the file must already be written at start-up, not
// when the viewer opens. The literal 187 pins the file's length independently of the helper that
// builds the expected text.
TEST(VerticalColorSettings, StartUpWritesTheStartValuesWhenTheFileIsMissing) {
  TempDir dir;
  dir.write(kCollection, test_collection(3));
  Session s(dir.path());
  s.check([&] {
    EXPECT_EQ(dir.read("VELDOR.DEF"), settings_file(15, 14, 12, 0));
    EXPECT_EQ(dir.read("VELDOR.DEF").size(), 187u);
    expect_settings(15, 14, 12, 0);
  });
  s.keys(kOpenViewer).check([&] {
    for (int i = 0; i < 16; ++i) EXPECT_EQ(s.machine().graphics.palette[static_cast<size_t>(i)], kPagePalette[i]) << i;
    EXPECT_EQ(s.colour(72, 3), 0);
    EXPECT_EQ(s.colour(1, 23), 0);
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

// Calling the loader without a session means the machine and the drives must be set up by hand.
// The directory is a member, so it exists before `SetUp` hands its path to the drives.
class VerticalColorSettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    pc98::reset_machine();
    dos::drives_init(dir.str());
  }
  TempDir dir;
};

TEST_F(VerticalColorSettingsFile, Loading) {
  const std::string red = "背景色( Red   0-15 ) =";
  const std::string green = "背景色( Green 0-15 ) =";
  const std::string blue = "背景色( Blue  0-15 ) =";
  const std::string text = "文字色(       0- 7 ) =";
  // A key that is absent and a key without a number differ: the first keeps the value held, the
  // second gives 0. So `x1` after the red key loads as 0, while green and blue, not named in that
  // file, stay 2 and 3.
  struct Case {
    const char* what;
    std::string file;  // UTF-8
    int red, green, blue, text;
  };
  // Before each load the settings hold 1, 2, 3, 4.
  const Case cases[] = {
      {"the program's own file", utf8(settings_file(5, 6, 7, 3)), 5, 6, 7, 3},
      {"any order, other lines between, blanks after '='",
       "メモ\r\n" + text + "  6\r\n#\r\n" + blue + " \t9\r\n\r\n" + green + "11 (green)\r\n" + red + "0\r\n", 0, 11, 9,
       6},
      {"line feeds alone", red + "8\n" + green + "9\n" + blue + "10\n" + text + "5\n", 8, 9, 10, 5},
      {"a key may stand anywhere in a line", "x" + red + "13\r\n", 13, 2, 3, 4},
      {"missing keys keep the values held", red + "12\r\n" + text + "7\r\n", 12, 2, 3, 7},
      {"an empty file keeps them all", "", 1, 2, 3, 4},
      {"the first of two lines counts", green + "5\r\n" + green + "6\r\n", 1, 5, 3, 4},
      {"no digits give 0", red + "x1\r\n" + text + "\r\n", 0, 2, 3, 0},
      {"a sign", red + "+5\r\n" + green + "-3\r\n", 5, -3, 3, 4},
      {"values out of range are taken as they are", utf8(settings_file(99, -3, 16, 39)), 99, -3, 16, 39},
  };
  for (const Case& c : cases) {
    dir.write("VELDOR.DEF", sjis(c.file));
    // Four different values, none of them a start value of its field, show both a field wrongly
    // reset and two fields mixed up.
    color_settings = {1, 2, 3, 4};
    color_settings_load();
    SCOPED_TRACE(c.what);
    expect_settings(c.red, c.green, c.blue, c.text);
    EXPECT_EQ(dir.read("VELDOR.DEF"), sjis(c.file));  // loading never writes
  }
}

// A file that is there but cannot be opened is the member's still: never
// written over with the start values.
TEST_F(VerticalColorSettingsFile, AFileThatCannotBeOpenedIsNotReplaced) {
  dir.write("VELDOR.DEF", settings_file(5, 6, 7, 3));
  color_settings = {1, 2, 3, 4};
  // Returning true makes that disk step fail. The hook stays in force until cleared, so it is
  // taken away right after the load.
  dos::set_disk_step_hook([](dos::DiskStep step) { return step == dos::DiskStep::open; });
  color_settings_load();
  dos::set_disk_step_hook(nullptr);
  expect_settings(1, 2, 3, 4);
  EXPECT_EQ(dir.read("VELDOR.DEF"), settings_file(5, 6, 7, 3));
}

// The palette and the page keep to their ranges, whatever the file held.
TEST_F(VerticalColorSettingsFile, PaletteValueKeepsEachPrimaryToItsRange) {
  struct Case {
    int16_t red, green, blue;
    uint16_t value;
  };
  // The value packs green, red, blue from the high digit down, each held to 0-15. Red 99, green
  // -3, blue 16 become 15, 0, 15, which gives 0x0FF.
  const Case cases[] = {{15, 14, 12, 0xEFC}, {0, 0, 0, 0x000}, {99, -3, 16, 0x0FF},
                        {-1, 20, 5, 0xF05},  {7, 32767, -32768, 0xF70}};
  for (const Case& c : cases) {
    color_settings = {c.red, c.green, c.blue, 0};
    palette_apply();
    EXPECT_EQ(pc98::machine().graphics.palette[10], c.value) << c.red << " " << c.green << " " << c.blue;
    EXPECT_EQ(pc98::machine().graphics.palette[9], 0x00A);
    EXPECT_EQ(pc98::machine().graphics.palette[11], 0x0AA);
  }
}

TEST(VerticalColorSettings, ValuesOutOfRangeLoadAsTheyAreButShowClamped) {
  TempDir dir;
  dir.write(kCollection, test_collection(3));
  // 0x27 is 39, which used directly as a colour code would show reversed white; kept to range it
  // is plain 7.
  dir.write("VELDOR.DEF", settings_file(99, -3, 16, 0x27));
  Session s(dir.path());
  s.check([&] { expect_settings(99, -3, 16, 0x27); });
  s.keys(kOpenViewer).check([&] {
    EXPECT_EQ(s.machine().graphics.palette[10], 0x0FF);
    EXPECT_EQ(s.machine().graphics.palette[2], 0x0F0);  // no spill into other entries
    for (int row = 3; row <= 23; ++row) {
      for (int column = 1; column <= 73; ++column) {
        EXPECT_EQ(s.attribute(column, row), attr_of(7)) << column << "," << row;
      }
    }
  });
  s.run();
  // The clamping is for display only: a run that never saves must leave the odd values in the
  // file.
  EXPECT_EQ(dir.read("VELDOR.DEF"), settings_file(99, -3, 16, 0x27));
}

// A save that cannot be done: the settings stay in force, the older file
// stays whole, no work file is left, and the user is told.
TEST(VerticalColorSettings, SaveThatCannotBeWritten) {
  enum Fault { disk_full, work_not_made, read_only };
  const std::string old_file = settings_file(5, 6, 7, 3);
  for (Fault fault : {disk_full, work_not_made, read_only}) {
    SCOPED_TRACE(fault);
    TempDir dir;
    dir.write(kCollection, test_collection(3));
    dir.write("VELDOR.DEF", old_file);
    if (fault == work_not_made) dos::set_disk_step_hook([](dos::DiskStep step) { return step == dos::DiskStep::create; });
    if (fault == read_only) fs::permissions(dir.path() / "VELDOR.DEF", fs::perms::owner_read);
    std::optional<DiskFull> full;
    // 100 bytes is less than a settings file needs, so the save cannot complete. The optional
    // limits this fault to its own case and lets it be lifted before the final checks.
    if (fault == disk_full) full.emplace(100);

    Session s(dir.path());
    // The colour editor: red up by one, then return.
    s.keys(kOpenViewer).keys("{left}{enter}{up}{enter}").check([&] {
      // The message takes 51 columns, full-width characters counting two, and the 29 blanks make
      // up the 80 of the row, so nothing of the former line may remain.
      EXPECT_EQ(screen_text(1, 25, 80),
                " 色定義ﾌｧｲﾙに書けません！  何かキーを押してください" + std::string(29, ' '));
      EXPECT_EQ(s.colour(2, 25), 6);
      EXPECT_EQ(dir.read("VELDOR.DEF"), old_file);
      EXPECT_EQ(color_settings.background_red, 6);
      // Red went from 5 to 6, so the entry moves from 0x657 to 0x667 and keeps the new colour
      // despite the failed save.
      EXPECT_EQ(s.machine().graphics.palette[10], 0x667);
    });
    // One key dismisses the message and brings back the page line with the colour item still
    // highlighted, just as after a successful save.
    s.keys("{space}").check([&] {
      EXPECT_EQ(screen_text(8, 25, 15), page_line(1, 1));
      EXPECT_EQ(highlighted_item(), 2);
    });
    s.run();
    full.reset();
    // Unlike the optional, the hook does not end with the loop round; left set, it would make
    // later rounds fail for the wrong reason.
    dos::set_disk_step_hook(nullptr);
    EXPECT_TRUE(s.ended_by_script());
    EXPECT_EQ(dir.read("VELDOR.DEF"), old_file);
    EXPECT_EQ(own_files_left(dir.path()), 0u);
  }
}

}  // namespace
