#include "platform/dos/utf8_as_shift_jis.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dos_test_dir.h"
#include "platform/dos/codepage.h"
#include "platform/dos/file.h"

namespace {

class Utf8AsShiftJisTest : public DosDirTest {
 protected:
  // Everything a binary read of the file gives.
  static std::string read_all(const char* name) {
    dos::File f;
    EXPECT_TRUE(f.open(name, "rb"));
    std::string s;
    for (int c; (c = f.getc()) != EOF;) s.push_back(static_cast<char>(c));
    return s;
  }
};

TEST_F(Utf8AsShiftJisTest, ReadsTheConvertedTextAndLeavesTheFileAlone) {
  const std::string utf8 = "\xEF\xBB\xBF俳句\r\nhaiku é\n";
  dir.write("LOG.TXT", utf8);
  {
    dos::Utf8AsShiftJis as_sjis("LOG.TXT");
    ASSERT_TRUE(as_sjis.converted());
    EXPECT_EQ(read_all("LOG.TXT"), "\x94\x6F\x8B\xE5\r\nhaiku \x81\xAC\n");

    // Positions are those of the converted text.
    dos::File f;
    ASSERT_TRUE(f.open("log.txt", "r"));
    char line[81];
    ASSERT_TRUE(f.gets(line, sizeof line));
    EXPECT_EQ(f.tell(), 6);
    ASSERT_EQ(f.seek(2, SEEK_SET), 0);
    ASSERT_TRUE(f.gets(line, sizeof line));
    EXPECT_STREQ(line, "\x8B\xE5\n");
    ASSERT_EQ(f.seek(0, SEEK_END), 0);
    EXPECT_EQ(f.tell(), 15);

    // Writing goes to the file itself, never to the copy.
    dos::File w;
    ASSERT_TRUE(w.open("LOG.TXT", "ab"));
    EXPECT_EQ(w.puts("+"), 0);
    EXPECT_TRUE(w.close());
    EXPECT_EQ(dir.read("LOG.TXT"), utf8 + "+");
  }
  EXPECT_EQ(read_all("LOG.TXT"), utf8 + "+");
}

// Only a file that is UTF-8 as a whole, with something beyond ASCII, is
// read converted; any other is read byte for byte as it stands.
TEST_F(Utf8AsShiftJisTest, OtherFilesAreReadAsTheyStand) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"ASCII.TXT", "SIGNAME:HAIKU\r\n"},
      {"SJIS.TXT", "\xC3\xBD\xC4\r\n\xC3\xBD\r\n\x94\x6F\x8B\xE5\r\n"},  // UTF-8 for two lines
      {"MIXED.TXT", "俳句\r\n\x94\x6F\r\n"},
  };
  for (const Case& c : cases) {
    dir.write(c.name, c.bytes);
    dos::Utf8AsShiftJis as_sjis(c.name);
    EXPECT_FALSE(as_sjis.converted()) << c.name;
    EXPECT_EQ(read_all(c.name), c.bytes) << c.name;
  }
  dos::Utf8AsShiftJis missing("NONE.TXT");
  EXPECT_FALSE(missing.converted());
}

// One file at a time: a second file looked at meanwhile reads as it stands,
// and the first keeps its copy.
TEST_F(Utf8AsShiftJisTest, OneFileAtATime) {
  dir.write("A.TXT", "句");
  dir.write("B.TXT", "句");
  dos::Utf8AsShiftJis a("A.TXT");
  {
    dos::Utf8AsShiftJis b("B.TXT");
    EXPECT_FALSE(b.converted());
    EXPECT_EQ(read_all("B.TXT"), "句");
  }
  EXPECT_TRUE(a.converted());
  EXPECT_EQ(read_all("A.TXT"), "\x8B\xE5");
}

// A log of several megabytes, with characters of every length split where
// the file is read in pieces, converts as the whole text does.
TEST_F(Utf8AsShiftJisTest, LargeLogConvertsAsAWhole) {
  const std::string haiku = "　　　　　若葉して窓の明るき朝餉かな　　花野子 ";
  const std::string haiku_sjis = *dos::utf8_to_cp932(haiku);
  std::string utf8, sjis;
  for (int i = 0; utf8.size() < 3'500'000; ++i) {
    utf8 += haiku + std::to_string(i) + " ｱ😀é\r\n";
    sjis += haiku_sjis + std::to_string(i) + " \xB1\x81\xAC\x81\xAC\r\n";
  }
  dir.write("BIG.TXT", utf8);
  dos::Utf8AsShiftJis as_sjis("BIG.TXT");
  ASSERT_TRUE(as_sjis.converted());
  EXPECT_EQ(read_all("BIG.TXT"), sjis);
}

}  // namespace
