#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "console/keyboard.h"
#include "console/text_screen.h"
#include "graphics/lio.h"
#include "platform/dos/drives.h"
#include "platform/dos/work_file.h"
#include "run_state/run_paths.h"
#include "shell/program_main.h"
#include "support/own_files_left.h"
#include "support/session.h"
#include "support/temp_dir.h"

namespace {

constexpr uint16_t kStandardPalette[16] = {0x000, 0x00F, 0x0F0, 0x0FF, 0xF00, 0xF0F, 0xFF0, 0xFFF,
                                           0x777, 0x00A, 0x0A0, 0x0AA, 0xA00, 0xA0A, 0xAA0, 0xAAA};

TEST(StartUp, ExitItemAtOnceRestoresTheMachine) {
  TempDir dir;
  Session s(dir.path());
  s.keys("{left}{left}{enter}");
  EXPECT_EQ(s.run(), 0);
  EXPECT_FALSE(s.ended_by_script());

  auto& m = s.machine();
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(s.row(r), std::string(80, ' ')) << "row " << r;
  EXPECT_EQ(m.text.attrs[0] & 0xFF, 0xE1);  // cleared in white
  EXPECT_TRUE(m.crt.cursor_shown);
  EXPECT_TRUE(m.crt.cursor_blinking);
  EXPECT_EQ(m.work.con_fkey_shown, 1);
  EXPECT_EQ(m.work.con_line_mode, 1);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m.graphics.palette[static_cast<size_t>(i)], kStandardPalette[i]);
  for (const auto& plane : m.graphics.planes)
    for (uint8_t b : plane) ASSERT_EQ(b, 0);
  // The scroll keys keep their texts after the end.
  EXPECT_STREQ(defined_key_text(0x15), "u");
  EXPECT_STREQ(defined_key_text(0x16), "d");
}

// The harness itself: a script whose program ends before a checkpoint
// fails its test instead of passing by checking nothing.
TEST(StartUp, ACheckpointThatNeverRunsFailsTheTest) {
  TempDir dir;
  EXPECT_NONFATAL_FAILURE(
      {
        Session s(dir.path());
        s.keys("{left}{left}{enter}").check([] {});
        s.run();
      },
      "the run ended after 0 of its 1 checkpoints");
}

// What a run killed in the middle of a rewrite left is gone once the next
// one starts: its work file, and the rest of its journal made.
TEST(StartUp, WhatAKilledRunLeftIsTidiedAway) {
  TempDir dir;
  dir.write("91年05月.HIK", "old\r\n");
  const pid_t child = ::fork();
  if (child == 0) {
    dos::drives_init(dir.str());
    dos::WorkFile work;
    work.open(sjis("91年05月.HIK"));
    work.file().puts("left behind\n");
    work.finish();
    ::_exit(0);  // as if killed: the work file stays
  }
  ::waitpid(child, nullptr, 0);
  ASSERT_EQ(own_files_left(dir.path()), 1u);
  Session s(dir.path());
  s.keys("{left}{left}{enter}");
  s.run();
  EXPECT_EQ(own_files_left(dir.path()), 0u);
  EXPECT_EQ(dir.read("91年05月.HIK"), "old\r\n");
}

TEST(StartUp, WorkingStateWhileTheSelectorWaits) {
  TempDir dir;
  Session s(dir.path());
  s.check([&] {
    auto& m = s.machine();
    EXPECT_FALSE(m.crt.cursor_shown);
    EXPECT_EQ(m.work.con_fkey_shown, 0);
    EXPECT_EQ(m.graphics.palette[10], 0x0A0);  // the title's standard palette
    EXPECT_STREQ(defined_key_text(0x15), "u");
    EXPECT_TRUE(s.screen_contains("ファイル選択"));
  });
  EXPECT_EQ(s.run(), 0);
  EXPECT_TRUE(s.ended_by_script());
}

TEST(StartUp, CurrentDirIsTheFullDosPathOfTheStartDirectory) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "haiku");
  Session s(dir.path() / "haiku");
  s.check([&] {
    std::string expected = "C:";
    for (const auto& part : std::filesystem::absolute(dir.path() / "haiku").relative_path()) {
      std::string p = part.string();
      for (auto& ch : p) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      expected += "\\" + p;
    }
    // The selector appends the backslash before it scans.
    EXPECT_EQ(current_dir, expected + "\\");
  });
  s.run();
}

TEST(StartUp, NoMemoryForTheGraphicsWorkBlockEndsWith255) {
  TempDir dir;
  Session s(dir.path());
  s.heap_limit(1024);
  EXPECT_EQ(s.run(), 255);
  EXPECT_FALSE(s.ended_by_script());
  EXPECT_EQ(utf8(s.machine().console_output()), "ﾒﾓﾘ不足で実行出来ません！\n");
  EXPECT_TRUE(s.screen_contains("ﾒﾓﾘ不足で実行出来ません！"));
  // Nothing of the set-up is undone.
  EXPECT_FALSE(s.machine().crt.cursor_shown);
  EXPECT_EQ(s.machine().work.con_fkey_shown, 0);
}

}  // namespace
