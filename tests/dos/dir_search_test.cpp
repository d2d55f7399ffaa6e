/*
 * Runs DOS file searches over a real host directory and checks names, order, attributes, sizes,
 * times and error codes. The fixture fills a directory with ordinary, hidden, read-only and odd
 * entries and makes it the current DOS directory; find_first then starts a search in a FindData
 * and find_next carries it on until a nonzero code. Host names appear as upper-case 8.3 names in
 * Shift-JIS. The attribute bits are those of DOS: 0x01 read-only, 0x02 hidden, 0x10 directory,
 * 0x20 archive.
 */
#include "platform/dos/dir_search.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utime.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "dos_test_dir.h"
#include "platform/dos/services.h"

namespace {

TEST(WildcardMatch, DosRules) {
  struct Case {
    std::string pattern, name;
    bool match;
  };
  // A '?' also matches a missing character at the end of a part, so eight of them match "A", but
  // it never stands for two. Letters compare without case, while 0x54 and 0x74 as trail bytes stay
  // different characters.
  const Case cases[] = {
      {"*.*", "README.TXT", true},
      {"*.*", "README", true},
      {"*", "README", true},
      {"*", "README.TXT", false},  // no dot: names without an extension
      {"*.$$$", "91\x94\x4E" "05\x8C\x8E.$$$", true},
      {"*.$$$", "91\x94\x4E" "05\x8C\x8E.HIK", false},
      {"*.HIK", "A.HIK", true},
      {"?.TXT", "A.TXT", true},
      {"?.TXT", "AB.TXT", false},
      {"????????.???", "A", true},
      {"A*.T?T", "ABC.TXT", true},
      {"A*X.TXT", "ABC.TXT", true},  // after '*' the rest of the part is ignored
      {"readme.txt", "README.TXT", true},
      {"README.TXT", "README.TX", false},
      {"*.*", ".", true},
      {"*.*", "..", true},
      {"*.TXT", ".", false},
      {"\x95\x5C*.*", "\x95\x5C\x83\x5C.TXT", true},
      {"\x83\x54.TXT", "\x83\x74.TXT", false},  // trail bytes are not letters
      {"\x83\x74.TXT", "\x83\x74.TXT", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dos::wildcard_match(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

std::vector<std::pair<std::string, int>> find_all(const std::string& pattern, uint8_t attributes) {
  std::vector<std::pair<std::string, int>> out;
  dos::FindData dta;
  // Stops at the first nonzero code, so a search that fails outright gives an empty list just as
  // one without matches does.
  for (int r = dos::find_first(pattern, attributes, dta); r == 0; r = dos::find_next(dta))
    out.emplace_back(dta.name, dta.attr);
  return out;
}

class FindTest : public DosDirTest {
 protected:
  // Replaces the base class's setup: the current DOS directory becomes "sub", not the temporary
  // directory itself, so files written by tests need the "sub/" prefix.
  void SetUp() override {
    std::filesystem::create_directories(dir.path() / "sub");
    for (const char* d : {"sub/zdir", "sub/adir", "sub/.git", "sub/ro_dir"})
      std::filesystem::create_directories(dir.path() / d);
    for (const char* f : {"sub/b.txt", "sub/A.TXT", "sub/ro.txt", "sub/.profile",
                          "sub/Long File Name.txt", "sub/91年05月.$$$"})
      dir.write(f, "12345");
    ::chmod(host("sub/ro.txt").c_str(), 0444);
    ::chmod(host("sub/ro_dir").c_str(), 0555);
    std::filesystem::create_symlink(host("sub/b.txt"), host("sub/link.txt"));
    // The link's target does not exist, so this entry must not turn up in the listings.
    std::filesystem::create_symlink(host("sub/nothing"), host("sub/dangling.txt"));
    int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Zeroed, so the path copied below, at most one byte less than the field, stays terminated.
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::string sock = host("sub/sock");
    std::strncpy(addr.sun_path, sock.c_str(), sizeof addr.sun_path - 1);
    // Binding creates the socket's entry in the directory, and it stays after the close. It is
    // neither file nor directory and must not be listed.
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(s);
    dos::drives_init(host("sub"));
  }
};

using Listing = std::vector<std::pair<std::string, int>>;

TEST_F(FindTest, DirectorySearchOrderAndAttributes) {
  // After the dot entries come the DOS names in byte order, files and directories mixed: "A.TXT"
  // goes before "ADIR" because '.' is below 'D'. The hidden entries, the dangling link and the
  // socket are absent.
  Listing want = {
      {".", 0x10},
      {"..", 0x10},
      {"91\x94\x4E" "05\x8C\x8E.$$$", 0x20},
      {"A.TXT", 0x20},
      {"ADIR", 0x10},
      {"B.TXT", 0x20},
      {"LINK.TXT", 0x20},
      {"LONGFI~1.TXT", 0x20},
      {"RO.TXT", 0x21},
      {"RO_DIR", 0x10},  // never read-only
      {"ZDIR", 0x10},
  };
  EXPECT_EQ(find_all("*.*", 0x10), want);
}

TEST_F(FindTest, PlainFilesOnlyForAttributeZero) {
  Listing want = {{"91\x94\x4E" "05\x8C\x8E.$$$", 0x20}, {"A.TXT", 0x20}, {"B.TXT", 0x20},
                  {"LINK.TXT", 0x20}, {"LONGFI~1.TXT", 0x20}, {"RO.TXT", 0x21}};
  EXPECT_EQ(find_all("*.*", 0), want);
  EXPECT_EQ(find_all("*.$$$", 0), (Listing{{"91\x94\x4E" "05\x8C\x8E.$$$", 0x20}}));
  // A full path finds the same file as a bare name, and in lower case too.
  EXPECT_EQ(find_all("C:\\" + dos::current_directory() + "\\a.txt", 0), (Listing{{"A.TXT", 0x20}}));
}

TEST_F(FindTest, HiddenEntriesWhenAsked) {
  // 0x12 asks for directories and hidden entries on top of plain files. Names with a leading dot
  // count as hidden and lose the dot in their short name.
  Listing got = find_all("*.*", 0x12);
  Listing hidden;
  for (auto& e : got)
    if (e.second & 0x02) hidden.push_back(e);
  EXPECT_EQ(hidden, (Listing{{"GIT~1", 0x12}, {"PROFIL~1", 0x22}}));
}

TEST_F(FindTest, NoDotEntriesAtADriveRoot) {
  ASSERT_TRUE(dos::map_drive('D', host("sub")));
  Listing got = find_all("D:\\*.*", 0x10);
  // Guards the call to front() below.
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.front().first, "91\x94\x4E" "05\x8C\x8E.$$$");
}

TEST_F(FindTest, ErrorCodes) {
  dos::FindData dta;
  // 3 is DOS's "path not found", for a missing directory, a file used as one, or a drive that is
  // not mapped. 2 means the directory is there but nothing matches, and 18 that a search has run
  // out, however often it is asked again.
  EXPECT_EQ(dos::find_first("NODIR\\*.*", 0, dta), 3);
  EXPECT_EQ(dos::find_first("A.TXT\\*.*", 0, dta), 3);
  EXPECT_EQ(dos::find_first("A:\\*.*", 0, dta), 3);
  EXPECT_EQ(dos::find_first("*.XYZ", 0, dta), 2);
  ASSERT_EQ(dos::find_first("A.TXT", 0, dta), 0);
  EXPECT_STREQ(dta.name, "A.TXT");
  EXPECT_EQ(dta.size, 5u);
  EXPECT_EQ(dos::find_next(dta), 18);
  EXPECT_EQ(dos::find_next(dta), 18);
}

TEST_F(FindTest, DateTimeAndClampedSize) {
  dir.write("sub/big.dat", "");
  // 5 GiB does not fit the 32-bit size field. It is held at the largest value; cutting off the
  // high bits would show 1 GiB.
  ASSERT_EQ(::truncate(host("sub/big.dat").c_str(), 5LL << 30), 0);  // sparse
  std::tm tm{};
  tm.tm_year = 91;
  tm.tm_mon = 4;
  tm.tm_mday = 12;
  tm.tm_hour = 10;
  tm.tm_min = 20;
  tm.tm_sec = 31;
  // Lets mktime work out daylight saving itself, as the DOS time is expected in local time.
  tm.tm_isdst = -1;
  utimbuf times{std::mktime(&tm), std::mktime(&tm)};
  // Set after the truncate, which would itself change the modification time.
  ASSERT_EQ(::utime(host("sub/big.dat").c_str(), &times), 0);
  dos::FindData dta;
  ASSERT_EQ(dos::find_first("BIG.DAT", 0, dta), 0);
  EXPECT_EQ(dta.size, 0xFFFFFFFFu);
  // Years count from 1980, so 1991 is 11, and tm_mon 4 is May, month 5. Seconds are kept in units
  // of two, so 31 is stored as 15.
  EXPECT_EQ(dta.date, (11 << 9) | (5 << 5) | 12);
  EXPECT_EQ(dta.time, (10 << 11) | (20 << 5) | 15);
}

TEST_F(FindTest, JapaneseDirectoryWithTrailByte) {
  dir.write("sub/表/ソ.txt", "x");
  // The first 0x5C belongs to the directory's name as a trail byte, and the second is the
  // separator. Splitting at the first would look for the wrong directory.
  EXPECT_EQ(find_all("\x95\x5C\\*.*", 0), (Listing{{"\x83\x5C.TXT", 0x20}}));
  EXPECT_EQ(find_all("\x95\x5C\\*.*", 0x10),
            (Listing{{".", 0x10}, {"..", 0x10}, {"\x83\x5C.TXT", 0x20}}));
}

}  // namespace

namespace {

// Listings are kept between searches; a change made behind the program's
// back is seen at once all the same, as is one the program made itself.
TEST_F(DosDirTest, SearchesSeeEveryChangeAtOnce) {
  // Starts a new search at every call, so a stale listing would show up in the result.
  auto names = [] {
    std::vector<std::string> found;
    dos::FindData dta;
    for (int rc = dos::find_first("*.*", 0, dta); rc == 0; rc = dos::find_next(dta)) found.emplace_back(dta.name);
    return found;
  };
  dir.write("A.TXT", "a");
  EXPECT_EQ(names(), std::vector<std::string>{"A.TXT"});
  dir.write("long name.txt", "b");
  EXPECT_EQ(names(), (std::vector<std::string>{"A.TXT", "LONGNA~1.TXT"}));
  std::filesystem::remove(dir.path() / "A.TXT");
  EXPECT_EQ(names(), std::vector<std::string>{"LONGNA~1.TXT"});
  // The short name is enough to rename the file, whose host name is "long name.txt".
  EXPECT_EQ(dos::rename("LONGNA~1.TXT", "B.TXT"), 0);
  EXPECT_EQ(names(), std::vector<std::string>{"B.TXT"});
  // An entry that is there resolves, one that went does not.
  EXPECT_TRUE(dos::host_path("B.TXT").has_value());
  EXPECT_FALSE(dos::host_path("LONGNA~1.TXT").has_value());
}

}  // namespace
