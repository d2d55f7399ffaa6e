// The model of a book read from collections: lines told apart as the
// program tells them, haiku and pen names without their padding, pictures
// paired with the haiku after their tag and found where the picture
// browser finds them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/book_fixture.h"
#include "book/book_reader.h"
#include "book/collection_reader.h"
#include "platform/dos/drives.h"
#include "support/sjis_text.h"

namespace {

// The entries of a month in one line: "haiku|pen" for a haiku, "$" for a
// break, "[PICTURE]" before the haiku a picture is tagged to.
std::string summary(const book::Month& month) {
  std::string s;
  for (const book::Entry& e : month.entries) {
    // The separator goes before every entry but the first, so a month without entries gives an
    // empty string. Only the UTF-8 side is shown; the Shift-JIS side has a test of its own.
    if (!s.empty()) s += " / ";
    if (e.kind == book::EntryKind::page_break) {
      s += "$";
      continue;
    }
    if (!e.picture_name.empty()) s += "[" + utf8(e.picture_name) + "]";
    s += e.text.utf8 + "|" + e.pen.utf8;
  }
  return s;
}

// The name becomes part of the test's name, so it must be letters and digits only. Title and
// entries are compared only when the outcome is read; in the refused cases they are fillers.
struct ParseCase {
  const char* name;
  std::string bytes;
  book::ReadOutcome outcome;
  const char* title;
  const char* entries;
};

std::vector<ParseCase> parse_cases() {
  // The two haiku differ in length, so their padding does too, and the second has brackets 「」 of
  // its own that must not be taken for those of a pen name. Cases that differ only in line ends,
  // marks or empty lines share one expected result.
  const std::string a = haiku_line("朝霞橋を渡れば鐘の声", "霞草");
  const std::string b = haiku_line("「ただいま」と濡れた傘置く花の雨", "小春");
  const char* both = "朝霞橋を渡れば鐘の声|霞草 / 「ただいま」と濡れた傘置く花の雨|小春";
  // A mark inside a line ends the file there, but what stands before it still counts: 春の becomes a
  // haiku with no pen name. The UTF-8 case is built without sjis() on purpose. The binary case
  // gives its length, 10, because the string holds zero bytes and would otherwise end at the
  // first.
  return {
      {"CrLfLines", collection_bytes("91年04月", {a, b}), book::ReadOutcome::read, "91年04月投句一覧", both},
      {"LfOnlyLines", collection_bytes("91年04月", {a, b}, "\n"), book::ReadOutcome::read, "91年04月投句一覧", both},
      {"EndOfFileMark", collection_bytes("91年04月", {a, b}) + "\x1a" + sjis(haiku_line("消えた句", "誰")) + "\r\n",
       book::ReadOutcome::read, "91年04月投句一覧", both},
      {"MarkInsideALine", collection_bytes("91年04月", {a}) + sjis("春の") + "\x1a" + sjis("雪\r\n"),
       book::ReadOutcome::read, "91年04月投句一覧", "朝霞橋を渡れば鐘の声|霞草 / 春の|"},
      {"HeaderAlone", collection_bytes("91年05月", {}), book::ReadOutcome::read, "91年05月投句一覧", ""},
      {"Break", collection_bytes("91年04月", {a, "$$$$$", b}), book::ReadOutcome::read, "91年04月投句一覧",
       "朝霞橋を渡れば鐘の声|霞草 / $ / 「ただいま」と濡れた傘置く花の雨|小春"},
      {"PictureTag", collection_bytes("91年06月", {a, "GAZOU=FUJI.KRC", b}), book::ReadOutcome::read,
       "91年06月投句一覧", "朝霞橋を渡れば鐘の声|霞草 / [FUJI.KRC]「ただいま」と濡れた傘置く花の雨|小春"},
      // The line after a tag is its line, whatever it is.
      {"TagBeforeABreak", collection_bytes("91年06月", {"GAZOU=UME.HGR", "$$$$$", a}), book::ReadOutcome::read,
       "91年06月投句一覧", "[UME.HGR]| / $ / 朝霞橋を渡れば鐘の声|霞草"},
      {"TagNamingNothing", collection_bytes("91年06月", {"GAZOU=", a}), book::ReadOutcome::read, "91年06月投句一覧",
       "朝霞橋を渡れば鐘の声|霞草"},
      {"TagAtTheEnd", collection_bytes("91年06月", {a, "GAZOU=UME.HGR"}), book::ReadOutcome::read,
       "91年06月投句一覧", "朝霞橋を渡れば鐘の声|霞草 / [UME.HGR]|"},
      {"EmptyLinesAndASecondHeader", collection_bytes("91年04月", {"", a, "", "【91年04月投句一覧】", b}),
       book::ReadOutcome::read, "91年04月投句一覧", both},
      {"NoPenName", collection_bytes("91年04月", {"　　　　　古池や蛙飛び込む水の音"}), book::ReadOutcome::read,
       "91年04月投句一覧", "古池や蛙飛び込む水の音|"},
      {"LongLineIsOneHaiku",
       collection_bytes("91年04月", {haiku_line("ながながしよをひとりかもねむあしびきのやまどりのをのしだりをの", "人麻呂")}),
       book::ReadOutcome::read, "91年04月投句一覧", "ながながしよをひとりかもねむあしびきのやまどりのをのしだりをの|人麻呂"},
      {"Utf8Collection", "【91年04月投句一覧】\n\n" + haiku_line("朝霞橋を渡れば鐘の声", "霞草") + "\n",
       book::ReadOutcome::read, "91年04月投句一覧", "朝霞橋を渡れば鐘の声|霞草"},
      {"EmptyFile", "", book::ReadOutcome::not_collection, "", ""},
      {"ALog", sjis("番号またはコマンド(?=ヘルプ) >N\r\n★タイトル (HANANO01)  91/05/12 21:30\r\n"),
       book::ReadOutcome::not_collection, "", ""},
      {"Binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), book::ReadOutcome::not_collection, "", ""},
  };
}

class ParseCollection : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseCollection, GivesTheMonthAsTheFileHoldsIt) {
  const ParseCase& c = GetParam();
  book::Month month;
  ASSERT_EQ(book::parse_collection(c.bytes, month), c.outcome);
  // A refused file says nothing about what is left in the month, so it is not looked at.
  if (c.outcome != book::ReadOutcome::read) return;
  EXPECT_EQ(month.title.utf8, c.title);
  // The title is kept in both encodings, and converting one must give the other.
  EXPECT_EQ(utf8(month.title.sjis), c.title);
  EXPECT_EQ(summary(month), c.entries);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParseCollection, testing::ValuesIn(parse_cases()),
                         [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

TEST(ParseCollection, KeepsTheShiftJisBesideTheUtf8) {
  book::Month month;
  ASSERT_EQ(book::parse_collection(collection_bytes("91年04月", {haiku_line("ｶﾞﾗｽ戸に揚羽", "青嵐")}), month),
            book::ReadOutcome::read);
  ASSERT_EQ(month.entries.size(), 1u);
  // The half-width kana stay as they were read, one byte each with the voicing mark apart.
  // Widening them is left to the setting of the page, so both forms here are the narrow ones.
  EXPECT_EQ(month.entries[0].text.sjis, sjis("ｶﾞﾗｽ戸に揚羽"));
  EXPECT_EQ(month.entries[0].text.utf8, "ｶﾞﾗｽ戸に揚羽");
  EXPECT_EQ(month.entries[0].pen.sjis, sjis("青嵐"));
}

TEST(ParseCollection, AStrayByteCostsOnlyItself) {
  // 0xA0 and a lead byte without its trail are no Shift-JIS characters.
  const std::string bytes = sjis("【91年04月投句一覧】\r\n\r\n春の") + "\xa0" + sjis("雪") + "\x81\r\n";
  book::Month month;
  ASSERT_EQ(book::parse_collection(bytes, month), book::ReadOutcome::read);
  ASSERT_EQ(month.entries.size(), 1u);
  // 0xA0 gives one 〓 and 雪 after it is still read whole. The CR behind 0x81 cannot be its trail,
  // as trail bytes start at 0x40, so the lead byte gives a 〓 alone. With no brackets on the line
  // all of it is the haiku.
  EXPECT_EQ(month.entries[0].text.utf8, "春の〓雪〓");
}

// The pictures of the sample, found from a folder that is not the
// collection's, and a name in any case, as DOS names match.
TEST(ReadBook, FindsThePicturesAsTheBrowserDoes) {
  TempDir elsewhere;
  // The picture is not put in this directory, so finding it shows that the folder of the
  // collection is searched.
  dos::drives_init(elsewhere.str());
  TempDir dir;
  dir.write("FUJI.KRC", file_bytes(sample_path("FUJI.KRC")));
  // Two tags spell the same file in different cases and a third names one that does not exist,
  // each followed by the haiku it belongs to.
  const auto path = dir.write("91年06月.HIK", collection_bytes("91年06月", {"GAZOU=fuji.krc", haiku_line("富士", "山彦"),
                                                                           "GAZOU=FUJI.KRC", haiku_line("また富士", "山彦"),
                                                                           "GAZOU=NONE.KRC", haiku_line("無し", "山彦")}));
  book::Book book;
  std::string error;
  // A picture that is not there does not fail the book: the haiku is kept and the loss is told in
  // the notes.
  ASSERT_TRUE(book::read_book({path.string()}, book, error)) << error;
  ASSERT_EQ(book.pictures.size(), 1u) << "one file, read once";
  EXPECT_EQ(book.pictures[0].image.width, 400);
  EXPECT_EQ(book.pictures[0].image.height, 300);
  const auto& entries = book.months.at(0).entries;
  ASSERT_EQ(entries.size(), 3u);
  // The number is an index into book.pictures, so both haiku share the one image; -1 stands for no
  // picture.
  EXPECT_EQ(entries[0].picture, 0);
  EXPECT_EQ(entries[1].picture, 0);
  EXPECT_EQ(entries[2].picture, -1);
  ASSERT_EQ(book.notes.size(), 1u);
  EXPECT_NE(book.notes[0].find("NONE.KRC not found"), std::string::npos) << book.notes[0];
}

TEST(ReadBook, NamesTheFileItCannotTake) {
  TempDir dir;
  dos::drives_init(dir.str());
  // This file is read first and is in order, so the error has to come from the second path and
  // name that one.
  const auto good = dir.write("good.HIK", collection_bytes("91年04月", {haiku_line("春", "誰")}));
  const auto log = dir.write("LOG.TXT", "not a collection\r\n");
  // The three ways to fail are content that is no collection, a path that does not exist, and a
  // directory. Linux lets a directory be opened for reading and fails only at the read, so a check
  // of the open alone would not give the last message.
  struct Case {
    std::string path, says;
  } cases[] = {
      {log.string(), log.string() + ": not a collection"},
      {dir.str() + "/missing.HIK", dir.str() + "/missing.HIK: cannot be read (No such file or directory)"},
      {dir.str(), dir.str() + ": cannot be read (Is a directory)"},
  };
  for (const Case& c : cases) {
    // Book and error are new for each case, so a message left by the one before cannot pass for
    // this one.
    book::Book book;
    std::string error;
    EXPECT_FALSE(book::read_book({good.string(), c.path}, book, error)) << c.path;
    // Only the start is compared, which leaves room for more words after the reason.
    EXPECT_TRUE(error.starts_with(c.says)) << error;
  }
}

}  // namespace
