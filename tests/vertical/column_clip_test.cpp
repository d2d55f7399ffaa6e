#include "vertical/column_clip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "frontend/headless/headless_frontend.h"
#include "platform/dos/fault_seam.h"
#include "support/disk_full.h"
#include "support/own_files_left.h"
#include "support/screen_reader.h"
#include "support/session.h"
#include "support/temp_dir.h"
#include "vertical/clip_text.h"
#include "vertical_session.h"

namespace {

namespace fs = std::filesystem;

// From the viewer's start item, two to the left is the clip.
constexpr std::string_view kOpenClip = "{left}{left}{enter}";

// Eleven columns, each ended by its full stop: ten on the right half and
// one on the left.
const char* const kColumnTexts[] = {"「古池や」ー-ｰ蛙。", "二の列。", "三の列。", "四の列。", "五の列。", "六の列。",
                                    "七の列。",           "八の列。", "九の列。", "十の列。", "左の列。"};

std::string clip_page() {
  std::string text;
  for (const char* line : kColumnTexts) text += sjis(line) + "\r\n";
  return text;
}

// A line of VELDOR.CUT: 21 cells of two bytes, then CR LF.
std::string clip_line(const std::string& utf8_text) {
  std::string line = sjis(utf8_text);
  line.resize(42, ' ');
  return line + "\r\n";
}
// What clipping column k (0 the rightmost) gives.
std::string clip_of(size_t k) {
  return clip_line(k == 0 ? "「古池や」―- - 蛙。" : kColumnTexts[k]);
}

std::string repeat(std::string_view keys, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += keys;
  return out;
}

uint16_t cursor_offset_of(int column, int row) { return static_cast<uint16_t>((row - 1) * 160 + (column - 1) * 2); }

const std::string kPrompt = " 切抜きをする先頭の行にカーソルを合わせリターンキーを押してください  ESC:中止 ";

TEST(VerticalClip, PromptAndTheFirstColumnCursor) {
  TempDir dir;
  dir.write(kCollection, clip_page());
  Session s(dir.path());
  struct Step {
    const char* keys;
    int x;
  };
  // The cursor stays inside the page and jumps the spine.
  const Step steps[] = {
      {"", 72},        {"{right}", 72},           {"{down}", 72},         {"{left}", 69},
      {"{up}", 66},    {"{right}", 69},           {"{down}", 72},         {"{left}{left}{left}{left}{left}{left}{left}{left}{left}", 45},
      {"{left}", 36},  {"{right}", 45},           {"{up}", 36},           {"{down}", 45},
      {"{left}{left}{left}{left}{left}{left}{left}{left}{left}{left}", 9},  {"{left}", 9},
      {"{up}", 9},     {"x{space}", 9},           {"{right}", 12},
  };
  s.keys(kOpenViewer).keys(kOpenClip);
  for (const Step& step : steps) {
    s.keys(step.keys).check([&, step] {
      SCOPED_TRACE(step.keys);
      EXPECT_EQ(screen_row(25), kPrompt + "  ");
      EXPECT_TRUE(painted(1, 13, 25, 7));
      EXPECT_TRUE(painted(14, 17, 25, 5));
      EXPECT_TRUE(painted(18, 80, 25, 7));
      EXPECT_TRUE(s.machine().crt.cursor_shown);
      EXPECT_EQ(s.machine().crt.cursor_offset, cursor_offset_of(step.x, 3));
      EXPECT_TRUE(painted(1, 73, 3, 0));  // nothing reversed yet
    });
  }
  s.keys("{esc}").check([&] {
    EXPECT_FALSE(s.machine().crt.cursor_shown);
    EXPECT_EQ(highlighted_item(), 1);
    EXPECT_EQ(screen_text(8, 25, 15), page_line(1, 1));
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
  EXPECT_FALSE(fs::exists(dir.path() / "VELDOR.CUT"));
}

TEST(VerticalClip, TheRunOfColumnsShowsReversed) {
  TempDir dir;
  dir.write(kCollection, clip_page());
  dir.write("VELDOR.DEF", settings_file(15, 14, 12, 3));
  Session s(dir.path());
  // The columns reversed: each column's two text columns, rows 3-23, in the
  // reverse of the text colour; every other cell of the page plain.
  auto expect_reversed = [&](std::vector<int> columns) {
    for (int row = 3; row <= 23; ++row) {
      for (int c = 1; c <= 73; ++c) {
        bool in_run = false;
        for (int x : columns) in_run = in_run || c == x || c == x + 1;
        EXPECT_EQ(s.attribute(c, row), attr_of(in_run ? 0x23 : 3)) << c << "," << row;
      }
    }
  };
  s.keys(kOpenViewer).keys(kOpenClip).keys("{left}{enter}").check([&] {
    EXPECT_EQ(screen_text(14, 25, 4), "最後");
    EXPECT_TRUE(painted(14, 17, 25, 4));
    EXPECT_EQ(screen_text(18, 25, 20), "の行にカーソルを合わ");
    EXPECT_EQ(s.machine().crt.cursor_offset, cursor_offset_of(69, 3));
    expect_reversed({69});
  });
  // Right of the first column the run cannot shrink.
  s.keys("{right}{down}").check([&] { expect_reversed({69}); });
  s.keys("{left}{up}").check([&] {
    EXPECT_EQ(s.machine().crt.cursor_offset, cursor_offset_of(63, 3));
    expect_reversed({69, 66, 63});
  });
  s.keys("{right}").check([&] {
    EXPECT_EQ(s.machine().crt.cursor_offset, cursor_offset_of(66, 3));
    expect_reversed({69, 66});
  });
  // ESC keeps the file as it was; the page shows plain again.
  s.keys("{esc}").check([&] {
    expect_reversed({});
    EXPECT_FALSE(s.machine().crt.cursor_shown);
    EXPECT_EQ(highlighted_item(), 1);
  });
  // Across the spine.
  s.keys("{enter}").keys(repeat("{left}", 9)).keys("{enter}{left}").check([&] {
    EXPECT_EQ(s.machine().crt.cursor_offset, cursor_offset_of(36, 3));
    expect_reversed({45, 36});
  });
  s.keys("{right}").check([&] {
    EXPECT_EQ(s.machine().crt.cursor_offset, cursor_offset_of(45, 3));
    expect_reversed({45});
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
  EXPECT_FALSE(fs::exists(dir.path() / "VELDOR.CUT"));
}

// Colour codes leave bit 3 aside: a text colour of 8-15 shows as that of
// its low three bits, on the page and reversed in the run. Past 15 it is
// kept to white, so that nothing blinks.
TEST(VerticalClip, TextColoursPastSevenOnThePageAndInTheRun) {
  struct Case {
    int setting, page, run;  // colour codes
  };
  const Case cases[] = {{9, 1, 0x29}, {12, 4, 0x2C}, {15, 7, 0x2F}, {16, 7, 0x27}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    TempDir dir;
    dir.write(kCollection, clip_page());
    dir.write("VELDOR.DEF", settings_file(15, 14, 12, c.setting));
    Session s(dir.path());
    // The columns at text columns 72 and 69 reversed, every other cell plain.
    auto expect_run = [&](bool two) {
      for (int row = 3; row <= 23; ++row) {
        EXPECT_TRUE(painted(72, 73, row, c.run)) << row;
        EXPECT_TRUE(painted(69, 70, row, two ? c.run : c.page)) << row;
        EXPECT_TRUE(painted(71, 71, row, c.page)) << row;
        EXPECT_TRUE(painted(1, 68, row, c.page)) << row;
      }
    };
    s.keys(kOpenViewer).check([&] {
      for (int row = 3; row <= 23; ++row) EXPECT_TRUE(painted(1, 73, row, c.page)) << row;
    });
    s.keys(kOpenClip).keys("{enter}{left}").check([&] { expect_run(true); });
    s.keys("{right}").check([&] { expect_run(false); });
    s.run();
    EXPECT_TRUE(s.ended_by_script());
  }
}

TEST(VerticalClip, ChosenColumnsAreAppendedRightmostFirst) {
  struct Case {
    const char* what;
    std::string keys;       // after the clip is opened
    std::string appended;   // to VELDOR.CUT
  };
  const Case cases[] = {
      {"the first column alone", "{enter}{enter}", clip_of(0)},
      {"three columns", "{enter}{left}{left}{enter}", clip_of(0) + clip_of(1) + clip_of(2)},
      {"a run chosen from its right end", "{left}{enter}{left}{left}{right}{enter}", clip_of(1) + clip_of(2)},
      {"across the spine", repeat("{left}", 9) + "{enter}{left}{enter}", clip_of(9) + clip_of(10)},
      {"a blank column", repeat("{left}", 11) + "{enter}{enter}", std::string(42, ' ') + "\r\n"},
      {"ESC in the first step", "{left}{esc}", ""},
      {"ESC in the second step", "{enter}{left}{esc}", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool existing : {false, true}) {
      TempDir dir;
      dir.write(kCollection, clip_page());
      const std::string before = existing ? "old clip\r\n" : "";
      if (existing) dir.write("VELDOR.CUT", before);
      Session s(dir.path());
      s.keys(kOpenViewer).keys(kOpenClip).keys(c.keys).check([&] {
        EXPECT_EQ(highlighted_item(), 1);
        EXPECT_EQ(screen_text(8, 25, 15), page_line(1, 1));
        EXPECT_FALSE(s.machine().crt.cursor_shown);
        EXPECT_TRUE(painted(1, 73, 3, 0));
      });
      s.run();
      EXPECT_TRUE(s.ended_by_script());
      EXPECT_EQ(fs::exists(dir.path() / "VELDOR.CUT"), existing || !c.appended.empty());
      EXPECT_EQ(dir.read("VELDOR.CUT"), before + c.appended);
      EXPECT_EQ(own_files_left(dir.path()), 0u);
    }
  }
}

TEST(VerticalClip, EveryClipOfARunIsKept) {
  TempDir dir;
  dir.write(kCollection, clip_page());
  Session s(dir.path());
  s.keys(kOpenViewer).keys(kOpenClip).keys("{enter}{enter}");
  s.keys("{enter}{left}{enter}{enter}");
  s.run();
  EXPECT_EQ(dir.read("VELDOR.CUT"), clip_of(0) + clip_of(1));
}

// The clip file lies in the directory the program started in, wherever the
// collection lies.
TEST(VerticalClip, ClipFileInTheStartDirectory) {
  TempDir dir;
  dir.write("SUB/" + kCollection, clip_page());
  Session s(dir.path());
  s.keys("{down}{down}{enter}").keys(kOpenViewer).keys(kOpenClip).keys("{enter}{enter}");
  s.run();
  EXPECT_EQ(dir.read("VELDOR.CUT"), clip_of(0));
  EXPECT_FALSE(fs::exists(dir.path() / "SUB" / "VELDOR.CUT"));
}

// A clip that cannot be written adds nothing, offers nothing to the
// clipboard, and the user is told.
TEST(VerticalClip, ClipThatCannotBeWritten) {
  enum Fault { disk_full, read_only, directory, work_not_made };
  const std::string old_clips = clip_line("前の切抜き");
  for (Fault fault : {disk_full, read_only, directory, work_not_made}) {
    SCOPED_TRACE(fault);
    TempDir dir;
    dir.write(kCollection, clip_page());
    dir.write("VELDOR.DEF", settings_file(15, 14, 12, 0));
    if (fault == directory) {
      fs::create_directory(dir.path() / "VELDOR.CUT");
    } else {
      dir.write("VELDOR.CUT", old_clips);
    }
    if (fault == read_only) fs::permissions(dir.path() / "VELDOR.CUT", fs::perms::owner_read);
    if (fault == work_not_made) dos::set_disk_step_hook([](dos::DiskStep step) { return step == dos::DiskStep::create; });
    std::optional<DiskFull> full;
    if (fault == disk_full) full.emplace(old_clips.size() + 20);

    Session s(dir.path());
    // A directory is listed before the files.
    s.keys(fault == directory ? "{down}" : "");
    s.keys(kOpenViewer).keys(kOpenClip).keys("{enter}{left}{enter}").check([&] {
      EXPECT_EQ(screen_text(1, 25, 80),
                " 切抜きﾌｧｲﾙに書けません！  何かキーを押してください" + std::string(29, ' '));
      EXPECT_EQ(s.colour(2, 25), 6);
      EXPECT_FALSE(s.machine().crt.cursor_shown);
      EXPECT_EQ(dynamic_cast<frontend::HeadlessFrontEnd&>(*s.machine().frontend()).clipboard(), "");
    });
    s.keys("{space}").check([&] {
      EXPECT_EQ(highlighted_item(), 1);
      EXPECT_EQ(screen_text(8, 25, 15), page_line(1, 1));
      EXPECT_TRUE(painted(1, 73, 3, 0));
    });
    s.run();
    full.reset();
    dos::set_disk_step_hook(nullptr);
    EXPECT_TRUE(s.ended_by_script());
    if (fault == directory) {
      EXPECT_TRUE(fs::is_directory(dir.path() / "VELDOR.CUT"));
    } else {
      EXPECT_EQ(dir.read("VELDOR.CUT"), old_clips);
    }
    EXPECT_EQ(own_files_left(dir.path()), 0u);
  }
}

// A page that could not be read is said so, and clipping it appends
// nothing: its columns on the screen are not the collection's.
TEST(VerticalClip, APageThatCannotBeReadIsNotClipped) {
  TempDir dir;
  dir.write(kCollection, clip_page());
  dir.write("VELDOR.CUT", clip_line("前の切抜き"));
  Session s(dir.path());
  s.keys("{down}{down}{enter}").check([] {
    dos::set_disk_step_hook([](dos::DiskStep step) { return step == dos::DiskStep::read; });
  });
  s.keys("{enter}").check([&] {
    EXPECT_EQ(screen_text(1, 25, 50), " 句集ﾌｧｲﾙが読めません！  何かキーを押してください" + std::string(1, ' '));
  });
  s.keys("x").keys(kOpenClip).check([&] {
    EXPECT_EQ(screen_text(1, 25, 72), " 句集ﾌｧｲﾙが読めません！  切抜きはしていません  何かキーを押してください ");
    dos::set_disk_step_hook(nullptr);
  });
  s.run();
  dos::set_disk_step_hook(nullptr);
  EXPECT_TRUE(s.ended_by_script());
  EXPECT_EQ(dir.read("VELDOR.CUT"), clip_line("前の切抜き"));
}

}  // namespace

// The same columns reach the front end's clipboard as UTF-8 lines: the
// vertical forms turned back, half-width characters without their blank,
// no padding at the ends, nothing at all when the clip is given up.
TEST(VerticalClip, TheClipboardGetsTheColumnsAsText) {
  struct Case {
    const char* what;
    std::string keys;  // after the clip is opened
    std::string text;  // offered to the clipboard
  };
  const Case cases[] = {
      {"the first column alone", "{enter}{enter}", "「古池や」―--蛙。\n"},
      {"three columns, right to left", "{enter}{left}{left}{enter}", "「古池や」―--蛙。\n二の列。\n三の列。\n"},
      {"across the spine", repeat("{left}", 9) + "{enter}{left}{enter}", "十の列。\n左の列。\n"},
      {"a blank column", repeat("{left}", 11) + "{enter}{enter}", "\n"},
      {"ESC in the second step", "{enter}{left}{esc}", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.write(kCollection, clip_page());
    Session s(dir.path());
    std::string offered = "(not looked at)";
    s.keys(kOpenViewer).keys(kOpenClip).keys(c.keys).check([&] {
      offered = dynamic_cast<frontend::HeadlessFrontEnd&>(*s.machine().frontend()).clipboard();
    });
    s.run();
    EXPECT_EQ(offered, c.text);
  }
}

// Blanks at a line's end go, half- and full-width; inside it they stay.
TEST(VerticalClip, ClipTextTrimsOnlyTheEnds) {
  struct Case {
    const char* cells;  // UTF-8 of the cells, each two bytes in Shift-JIS
    const char* text;
  };
  const Case cases[] = {
      {"一　二    ", "一　二"},
      {"行末　　  　", "行末"},
      {"A B C   ", "ABC"},
      {"    字", "  字"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cells);
    EXPECT_EQ(clip_text(sjis(c.cells) + "\n"), std::string(c.text) + "\n");
  }
  EXPECT_EQ(clip_text(sjis("右") + "\n" + sjis("左") + "\n"), "右\n左\n");
}
