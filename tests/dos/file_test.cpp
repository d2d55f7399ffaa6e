/*
 * Checks dos::File, a stdio-like file class that opens host files by DOS names. In text mode
 * reading drops every CR and stops at 0x1A, and writing turns LF into CR LF; binary mode passes
 * bytes through. Positions are raw byte offsets in both modes, so they count the CRs that reads
 * drop. Much of the data is larger than the 64 KiB buffer, to bring out mistakes where one buffer
 * ends and the next begins. The last tests take gets as the reference and hold read_line and
 * skip_lines to the same pieces.
 */
#include "platform/dos/file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dos_test_dir.h"

namespace {

// Reads a whole file by gets. A file that cannot be opened gives a marker line, so it cannot pass
// for an empty one. The default size holds 79 characters, the LF and the terminator.
std::vector<std::string> lines_of(const char* name, const char* mode, int size = 81) {
  dos::File f;
  std::vector<std::string> lines;
  if (!f.open(name, mode)) return {"<not opened>"};
  std::vector<char> buf(static_cast<size_t>(size));
  while (f.gets(buf.data(), size)) lines.emplace_back(buf.data());
  EXPECT_TRUE(f.eof());
  return lines;
}

using Lines = std::vector<std::string>;

class FileTest : public DosDirTest {};

TEST_F(FileTest, TextLinesFromEveryLineEnd) {
  struct Case {
    std::string bytes;
    Lines text, binary;
  };
  // Three CRs alone give no line in text mode, as nothing is left once they are dropped.
  const Case cases[] = {
      {"a\r\nb\r\n", {"a\n", "b\n"}, {"a\r\n", "b\r\n"}},
      {"a\nb\n", {"a\n", "b\n"}, {"a\n", "b\n"}},
      {"a\rb\r\r\nc\r", {"ab\n", "c"}, {"a\rb\r\r\n", "c\r"}},  // every CR goes
      {"a\r\nb", {"a\n", "b"}, {"a\r\n", "b"}},
      {"ab\x1A" "cd\n", {"ab"}, {"ab\x1A" "cd\n"}},             // 0x1A ends a text file
      {"\x1A" "ab", {}, {"\x1A" "ab"}},
      {"", {}, {}},
      {"\r\r\r", {}, {"\r\r\r"}},
  };
  for (const Case& c : cases) {
    dir.write("T.TXT", c.bytes);
    EXPECT_EQ(lines_of("T.TXT", "r"), c.text) << c.bytes;
    EXPECT_EQ(lines_of("T.TXT", "rt"), c.text) << c.bytes;
    EXPECT_EQ(lines_of("T.TXT", "rb"), c.binary) << c.bytes;
  }
}

TEST_F(FileTest, GetsTakesSizeMinusOneBytes) {
  dir.write("T.TXT", "abcdef\r\n" + std::string(79, 'x') + "\r\n");
  // Size 4 leaves three bytes a read. "abc" and "def" use up the line, so its LF comes as a piece
  // of its own; the 79 x's make 26 full pieces and a last "x\n".
  Lines small = {"abc", "def", "\n"};
  for (int i = 0; i < 26; ++i) small.push_back("xxx");
  small.push_back("x\n");
  EXPECT_EQ(lines_of("T.TXT", "r", 4), small);
  Lines l = lines_of("T.TXT", "r");
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[1], std::string(79, 'x') + "\n");  // a 79-byte line is one read of 81
}

TEST_F(FileTest, LfOnlyReadsLikeCrLf) {
  std::string crlf, lf;
  for (int i = 0; i < 30000; ++i) {
    std::string line = "\x94\x6F\x8B\xE5 line " + std::to_string(i);
    crlf += line + "\r\n";
    lf += line + "\n";
  }
  dir.write("CRLF.TXT", crlf);
  dir.write("LF.TXT", lf);
  EXPECT_EQ(lines_of("CRLF.TXT", "r"), lines_of("LF.TXT", "r"));
  auto all = [](const char* name) {
    dos::File f;
    EXPECT_TRUE(f.open(name, "r"));
    std::string s;
    for (int c; (c = f.getc()) != EOF;) s.push_back(static_cast<char>(c));
    return s;
  };
  EXPECT_EQ(all("CRLF.TXT"), lf);
  EXPECT_EQ(all("LF.TXT"), lf);
  dos::File f;
  ASSERT_TRUE(f.open("CRLF.TXT", "rt"));
  std::string s(lf.size() + 10, '\0');
  // Asks for ten bytes more than the text has, so the short count also sets the end-of-file flag.
  // The count is of bytes after the CRs are dropped, less than the file's size.
  EXPECT_EQ(f.read(s.data(), 1, s.size()), lf.size());
  s.resize(lf.size());
  EXPECT_EQ(s, lf);
  EXPECT_TRUE(f.eof());
}

TEST_F(FileTest, PositionsAreRawAndSeekGoesBack) {
  // Long enough to cross buffer boundaries many times.
  std::string bytes;
  // Mixes both line ends, so a raw position cannot be worked out from the length of the text read.
  for (int i = 0; i < 40000; ++i) bytes += "line " + std::to_string(i) + (i % 3 ? "\r\n" : "\n");
  dir.write("T.TXT", bytes);
  dos::File f;
  ASSERT_TRUE(f.open("T.TXT", "r"));
  std::vector<int64_t> starts;
  Lines lines;
  char buf[81];
  for (;;) {
    // Taken before each read, including the one that fails, so there is one start more than there
    // are lines and starts[i + 1] holds for the last line too.
    starts.push_back(f.tell());
    if (!f.gets(buf, sizeof buf)) break;
    lines.emplace_back(buf);
    // The raw position is the byte after the line's own LF.
    ASSERT_EQ(bytes[static_cast<size_t>(f.tell() - 1)], '\n');
  }
  ASSERT_EQ(lines.size(), 40000u);
  EXPECT_EQ(starts.back(), static_cast<int64_t>(bytes.size()));
  // Begins with the last line while the end-of-file flag is still set, then jumps back and forth.
  // A seek has to clear the flag and drop whatever was buffered for the old place.
  for (size_t i : {39999u, 0u, 17u, 30001u, 8190u, 8191u, 12345u}) {
    ASSERT_EQ(f.seek(starts[i], SEEK_SET), 0);
    EXPECT_FALSE(f.eof());
    ASSERT_TRUE(f.gets(buf, sizeof buf));
    EXPECT_EQ(std::string(buf), lines[i]);
    EXPECT_EQ(f.tell(), starts[i + 1]);
  }
  ASSERT_EQ(f.seek(-3, SEEK_END), 0);
  EXPECT_EQ(f.tell(), static_cast<int64_t>(bytes.size()) - 3);
  ASSERT_EQ(f.seek(1, SEEK_CUR), 0);
  EXPECT_EQ(f.tell(), static_cast<int64_t>(bytes.size()) - 2);
  // A position before the start is refused.
  EXPECT_NE(f.seek(-1, SEEK_SET), 0);
  f.rewind();
  EXPECT_EQ(f.tell(), 0);
  ASSERT_TRUE(f.gets(buf, sizeof buf));
  EXPECT_STREQ(buf, "line 0\n");
}

TEST_F(FileTest, GetcAndEofFlag) {
  dir.write("T.TXT", "a\r\nb\x1A" "c");
  dos::File f;
  ASSERT_TRUE(f.open("T.TXT", "r"));
  EXPECT_EQ(f.getc(), 'a');
  EXPECT_EQ(f.getc(), '\n');
  EXPECT_EQ(f.getc(), 'b');
  // The flag is set by a read that runs into the end, not by taking the last byte before it.
  EXPECT_FALSE(f.eof());
  EXPECT_EQ(f.getc(), EOF);
  EXPECT_TRUE(f.eof());
  EXPECT_EQ(f.getc(), EOF);
  f.rewind();
  EXPECT_FALSE(f.eof());
  EXPECT_EQ(f.getc(), 'a');
  // Opens over a file that is still open; the object goes on with the new one and a cleared flag.
  ASSERT_TRUE(f.open("T.TXT", "rb"));
  std::string s;
  for (int c; (c = f.getc()) != EOF;) s.push_back(static_cast<char>(c));
  EXPECT_EQ(s, "a\r\nb\x1A" "c");

  dir.write("L.TXT", "last\n");
  ASSERT_TRUE(f.open("L.TXT", "r"));
  char buf[81];
  ASSERT_TRUE(f.gets(buf, sizeof buf));
  EXPECT_FALSE(f.eof());  // the LF ended the read, not the end of the file
  EXPECT_EQ(f.gets(buf, sizeof buf), nullptr);
  EXPECT_TRUE(f.eof());
}

TEST_F(FileTest, TextReadStopsAtCtrlZ) {
  dir.write("T.TXT", "a\r\nb\x1A" "cd");
  dos::File f;
  ASSERT_TRUE(f.open("T.TXT", "r"));
  char buf[16] = {};
  // The CR is dropped and 0x1A ends the read, so three of the four bytes before the mark arrive:
  // 'a', LF and 'b'.
  EXPECT_EQ(f.read(buf, 1, sizeof buf), 3u);
  EXPECT_STREQ(buf, "a\nb");
  EXPECT_TRUE(f.eof());
  ASSERT_TRUE(f.open("T.TXT", "rb"));
  // The file has seven bytes, enough for three items of two; the odd byte is not counted.
  EXPECT_EQ(f.read(buf, 2, 4), 3u);  // whole items only
}

TEST_F(FileTest, TextWritesCrLf) {
  dos::File f;
  ASSERT_TRUE(f.open("OUT.TXT", "w"));
  EXPECT_GE(f.puts("a\nb"), 0);
  EXPECT_EQ(f.putc('\n'), '\n');
  // Two LFs were written as CR LF, so "a\nb\n" takes six bytes. The position includes bytes that
  // may still be in the buffer.
  EXPECT_EQ(f.tell(), 6);
  // The result counts characters as formatted, without the added CR: "x=42\n" is 5.
  EXPECT_EQ(f.printf("%s=%d\n", "x", 42), 5);
  std::string longer(5000, 'y');
  EXPECT_EQ(f.printf("%s\n", longer.c_str()), 5001);
  EXPECT_TRUE(f.close());
  EXPECT_EQ(dir.read("OUT.TXT"), "a\r\nb\r\nx=42\r\n" + longer + "\r\n");

  ASSERT_TRUE(f.open("BIN.DAT", "wb"));
  EXPECT_EQ(f.write("a\nb\r\n", 1, 5), 5u);
  EXPECT_TRUE(f.close());
  EXPECT_EQ(dir.read("BIN.DAT"), "a\nb\r\n");
}

TEST_F(FileTest, LargeWritesAndReads) {
  std::string data;
  // i * 7 alone repeats after 256 bytes. The slowly growing i / 251 breaks that up, so data put
  // back at the wrong place in the file does not compare equal.
  for (int i = 0; i < 300000; ++i) data.push_back(static_cast<char>(i * 7 + i / 251));
  dos::File f;
  ASSERT_TRUE(f.open("BIG.DAT", "wb"));
  EXPECT_EQ(f.write(data.data(), 1, 1000), 1000u);
  // A small write followed by one larger than the buffer: the first thousand bytes must still
  // reach the file ahead of the rest.
  EXPECT_EQ(f.write(data.data() + 1000, 1, data.size() - 1000), data.size() - 1000);
  EXPECT_TRUE(f.close());
  EXPECT_EQ(dir.read("BIG.DAT"), data);
  ASSERT_TRUE(f.open("BIG.DAT", "rb"));
  std::string back(data.size(), '\0');
  EXPECT_EQ(f.read(back.data(), 1, 10), 10u);
  // Asks for ten bytes more than are left, which gives a short count and the end-of-file flag.
  EXPECT_EQ(f.read(back.data() + 10, 1, back.size()), back.size() - 10);
  EXPECT_EQ(back, data);
  EXPECT_TRUE(f.eof());
}

TEST_F(FileTest, AppendAlwaysAppends) {
  dir.write("LOG.TXT", "xy");
  dos::File f;
  ASSERT_TRUE(f.open("LOG.TXT", "a"));
  // The position is the end of the file from the moment it is opened, before any write.
  EXPECT_EQ(f.tell(), 2);
  f.puts("z\n");
  EXPECT_EQ(f.tell(), 5);
  // Seeking has no effect on where an appending file writes: the "w" still goes to the end.
  f.seek(0, SEEK_SET);
  f.puts("w");
  EXPECT_TRUE(f.close());
  EXPECT_EQ(dir.read("LOG.TXT"), "xyz\r\nw");

  ASSERT_TRUE(f.open("LOG.TXT", "a+"));
  // In "a+" the seek does count for reading, so the first byte comes back, and the write after it
  // goes to the end again.
  f.seek(0, SEEK_SET);
  EXPECT_EQ(f.getc(), 'x');
  f.puts("!");
  EXPECT_TRUE(f.close());
  EXPECT_EQ(dir.read("LOG.TXT"), "xyz\r\nw!");

  ASSERT_TRUE(f.open("NEW.TXT", "a"));  // created when missing
  f.puts("n\n");
  EXPECT_TRUE(f.close());
  EXPECT_EQ(dir.read("NEW.TXT"), "n\r\n");
}

TEST_F(FileTest, AppendPositionIsTheEndBeforeAnyByteIsWritten) {
  dir.write("LOG.TXT", "hello");
  dos::File f;
  ASSERT_TRUE(f.open("LOG.TXT", "a"));
  // An empty write must not disturb the position, nor must a flush with nothing to write.
  EXPECT_EQ(f.puts(""), 0);
  EXPECT_EQ(f.tell(), 5);
  EXPECT_TRUE(f.flush());
  EXPECT_EQ(f.tell(), 5);
  f.puts("!");
  EXPECT_EQ(f.tell(), 6);
  EXPECT_TRUE(f.close());
  EXPECT_EQ(dir.read("LOG.TXT"), "hello!");
}

TEST_F(FileTest, ReadAndWriteInPlace) {
  dir.write("T.DAT", "abcd");
  dos::File f;
  ASSERT_TRUE(f.open("T.DAT", "r+b"));
  EXPECT_EQ(f.getc(), 'a');
  EXPECT_EQ(f.getc(), 'b');
  // Switches from reading to writing without a seek. The byte has to go to offset 2, where the
  // reader stands, and not to where the buffer was filled up to; the next read then carries on at
  // offset 3.
  EXPECT_EQ(f.putc('X'), 'X');
  EXPECT_EQ(f.tell(), 3);
  EXPECT_EQ(f.getc(), 'd');
  EXPECT_TRUE(f.close());
  EXPECT_EQ(dir.read("T.DAT"), "abXd");
}

TEST_F(FileTest, OpenFailures) {
  dos::File f;
  EXPECT_FALSE(f.open("MISSING.TXT", "r"));
  EXPECT_FALSE(f.is_open());
  EXPECT_FALSE(f.open("NODIR\\X.TXT", "w"));
  // A wildcard is no name to create a file by.
  EXPECT_FALSE(f.open("A*.TXT", "w"));
  EXPECT_FALSE(f.open("X.TXT", "q"));
  EXPECT_FALSE(f.open("A:\\X.TXT", "w"));
  std::filesystem::create_directories(dir.path() / "sub");
  EXPECT_FALSE(f.open("SUB", "r"));  // a directory
  EXPECT_FALSE(f.open(".", "r"));
  EXPECT_FALSE(f.open("SUB", "w"));

  dir.write("RO.TXT", "keep");
  ::chmod(host("RO.TXT").c_str(), 0444);
  // The refusal has to come before "w" empties the file, which is why its content is checked
  // afterwards.
  for (const char* mode : {"w", "a", "r+", "wb", "a+"}) EXPECT_FALSE(f.open("RO.TXT", mode)) << mode;
  EXPECT_EQ(dir.read("RO.TXT"), "keep");
  EXPECT_TRUE(f.open("RO.TXT", "r"));
  // A write to a file opened for reading takes nothing and sets the error flag.
  EXPECT_EQ(f.write("x", 1, 1), 0u);  // opened for reading only
  EXPECT_TRUE(f.error());
}

TEST_F(FileTest, CreatesWithItsOwnNameBytes) {
  dos::File f;
  ASSERT_TRUE(f.open("\x94\x6F\x8B\xE5\x95\x5C.TXT", "w"));  // 俳句表.TXT
  // Only the name is converted for the host. The content keeps its Shift-JIS bytes, with just the
  // LF expanded.
  f.puts("\x94\x6F\n");
  EXPECT_TRUE(f.close());
  EXPECT_EQ(dir.read("俳句表.TXT"), "\x94\x6F\r\n");
  dir.write("lower.txt", "old");
  ASSERT_TRUE(f.open("LOWER.TXT", "w"));  // the existing file, not a second one
  f.puts("new");
  EXPECT_TRUE(f.close());
  EXPECT_EQ(dir.read("lower.txt"), "new");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "LOWER.TXT"));
}

TEST_F(FileTest, OpensByTheNamesAListingShows) {
  dir.write("notes.txt", "lower\n");
  dir.write("A Long Name.text", "long\n");
  dir.write("\xC3\xBC" "ber.txt", "umlaut\n");
  dir.write("ソフト.txt", "kana\n");
  auto first_line = [](const char* name) {
    dos::File f;
    char buf[81];
    if (!f.open(name, "r") || !f.gets(buf, sizeof buf)) return std::string("<none>");
    return std::string(buf);
  };
  EXPECT_EQ(first_line("NOTES.TXT"), "lower\n");
  // The spaces go, six characters of the name are kept before "~1", and the extension is cut to
  // three.
  EXPECT_EQ(first_line("ALONGN~1.TEX"), "long\n");
  // The umlaut has no Shift-JIS counterpart and becomes '_', which makes this a numbered short
  // name although it is short enough.
  EXPECT_EQ(first_line("_BER~1.TXT"), "umlaut\n");
  EXPECT_EQ(first_line("\x83\x5C\x83\x74\x83\x67.TXT"), "kana\n");
  // These are the bytes of the name with 0x74 and 0x67 raised to 0x54 and 0x47 as if they were
  // letters. That is a different name and must find nothing.
  EXPECT_EQ(first_line("\x83\x5C\x83\x54\x83\x47.TXT"), "<none>");  // trail bytes upper-cased
}

TEST_F(FileTest, DestructorAndMoveKeepTheData) {
  {
    dos::File f;
    ASSERT_TRUE(f.open("A.TXT", "w"));
    f.puts("kept\n");
    // The open file and its unwritten data pass from f to g and then to h. The sources are no
    // longer open, so h alone writes the data out when the block ends.
    dos::File g = std::move(f);
    EXPECT_FALSE(f.is_open());
    EXPECT_TRUE(g.is_open());
    dos::File h;
    h = std::move(g);
    h.puts("too\n");
  }
  EXPECT_EQ(dir.read("A.TXT"), "kept\r\ntoo\r\n");
}

TEST_F(FileTest, CloseReportsAFailedWrite) {
  // A file size limit stands in for a full disk.
  std::signal(SIGXFSZ, SIG_IGN);
  // Kept so the limit can be put back. With SIGXFSZ ignored, a write past the limit fails with an
  // error instead of ending the process.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  dos::File f;
  // Results are stored and asserted only after the limit is restored; an ASSERT in between would
  // leave it in place for the tests that follow.
  bool opened = f.open("FULL.TXT", "w");
  std::string line(100, 'x');
  // 5000 bytes against a limit of 1000. The puts results are not looked at, since buffered data
  // may not meet the limit until it is written out, and close has to report that.
  for (int i = 0; opened && i < 50; ++i) f.puts(line.c_str());
  bool closed = f.close();
  setrlimit(RLIMIT_FSIZE, &old);
  ASSERT_TRUE(opened);
  EXPECT_FALSE(closed);

  ASSERT_TRUE(f.open("OK.TXT", "w"));
  f.puts("fine");
  EXPECT_TRUE(f.close());
  EXPECT_FALSE(f.close());  // not open any more
}

}  // namespace

namespace {

// One result of gets, up to its first NUL, with the raw file position where it began.
struct Piece {
  int64_t start;
  std::string text;
  bool operator==(const Piece&) const = default;
};

// The pieces gets reads one after the other, with where each began.
std::vector<Piece> every_piece(const char* name, int size) {
  dos::File f;
  EXPECT_TRUE(f.open(name, "r"));
  std::vector<Piece> pieces;
  std::vector<char> buf(static_cast<size_t>(size));
  // The position is taken before each read, so it belongs to the piece that read returns.
  for (int64_t at = f.tell(); f.gets(buf.data(), size); at = f.tell())
    pieces.push_back({at, std::string(buf.data(), std::strlen(buf.data()))});
  return pieces;
}

// A line read as a view is what gets reads, cut at a NUL and without its
// line feed, whether the view is of the buffer or of the spare copy.
TEST_F(FileTest, ReadingALineGivesWhatGetsReads) {
  std::string big;  // lines across the 64 KiB buffer's end
  // 70000 bytes is more than the buffer's 65536, so some line has to cross from one filling to the
  // next.
  for (int i = 0; big.size() < 70000; ++i) big += i % 3 ? "body line\r\n" : "x\r\r\n";
  const std::string cases[] = {
      "a\r\nbc\n\r\nd\re\r\n\r\r\n",  // CRs before the LF and inside
      "0123456789abcdefghij\r\n0123456789abcd\r\n",  // longer than a piece, and just fitting
      "ab\x1A" "cd\r\n",
      "a\0b\r\n\0\r\nc",  // NULs, no last line end
      big,
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(::testing::PrintToString(bytes.substr(0, 40)));
    dir.write("L.TXT", bytes);
    // Room for 15 bytes and the terminator. The 20-character line comes as "0123456789abcde" and
    // "fghij", while 14 characters and their LF just fit.
    const int size = 16;
    const std::vector<Piece> all = every_piece("L.TXT", size);
    dos::File f;
    ASSERT_TRUE(f.open("L.TXT", "r"));
    std::vector<char> spare(size);
    std::string_view text;
    // Both readers walk the same file: the position must agree before each piece, so read_line has
    // to consume exactly what gets did, dropped CRs included.
    for (const Piece& piece : all) {
      EXPECT_EQ(f.tell(), piece.start);
      ASSERT_TRUE(f.read_line(spare.data(), size, text));
      std::string_view want = piece.text;  // cut at a NUL already
      if (want.ends_with('\n')) want.remove_suffix(1);
      EXPECT_EQ(text, want);
    }
    EXPECT_FALSE(f.read_line(spare.data(), size, text));
  }
}

// Passing over pieces leaves exactly those gets would read that begin with
// none of the starts, and says where the last of them began.
TEST_F(FileTest, SkippingLinesPassesOverOnlyWhatGetsWouldReadAndNotWant) {
  // One start is a single byte, the other a double-byte character. "\x81\x9B" shares the first
  // byte with it and must not count as a match.
  const std::string_view starts[] = {"#", "\x81\x9A"};
  auto wanted = [&](const std::string& text) {
    for (std::string_view s : starts)
      if (text.starts_with(s)) return true;
    return false;
  };
  std::string big;  // lines across the 64 KiB buffer's end
  for (int i = 0; big.size() < 70000; ++i) big += i % 7 ? "body line\r\n" : "#head\r\n";
  const std::string cases[] = {
      "a\r\n#b\r\nc\r\n\x81\x9A" "d\r\n\x81\x9B" "e\r\n",
      "\r\n\r#x\r\n\r\r\n\x81\r\x9A" "y\n\x81\n",     // CRs before and inside a start
      "0123456789abcdefghij#rest\r\nshort\r\n",       // a long line's second piece
      "a\r\nb\x1A#c\r\n#d\r\n",                        // an end-of-file mark
      "a\r\n#b",                                       // no last line end
      "\0#x\r\n#\0y\r\nz\r\n",
      // lines about as long as a piece, CRs and starts across the blocks scanned
      std::string(37, 'x') + "#a\r\n" + std::string(38, 'y') + "\r\n" + std::string(14, 'z') + "\r\r\n" +
          std::string(13, 'w') + "\r\n\x81\x9A" "v\r\n" + std::string(14, 'u') + "\r\n\x81\r\x9A\r\n",
      big,
  };
  for (const std::string& bytes : cases) {
    // At 16 a piece holds 15 bytes, and 14 z's with their LF just fit. At 40 it holds 39, which 38
    // y's and their LF fill exactly. Size 81 takes these lines whole.
    for (const int size : {16, 40, 81}) {
      SCOPED_TRACE(::testing::PrintToString(bytes.substr(0, 40)) + " size " + std::to_string(size));
      dir.write("S.TXT", bytes);
      const std::vector<Piece> all = every_piece("S.TXT", size);
      dos::File f;
      ASSERT_TRUE(f.open("S.TXT", "r"));
      std::vector<char> buf(size);
      size_t next = 0;  // in `all`
      for (;;) {
        // skip_lines leaves this alone when it passes over nothing, so -1 has to match `passed`
        // below.
        int64_t last = -1;
        f.skip_lines(starts, size, last);
        const int64_t at = f.tell();
        const bool got = f.gets(buf.data(), size) != nullptr;
        // Everything passed over is unwanted, and the last of it is named.
        int64_t passed = -1;
        // Pieces that begin before the new position are those skipped. The list is walked along
        // with the file, so it also shows a stop in the middle of a piece.
        while (next < all.size() && all[next].start < at) {
          EXPECT_FALSE(wanted(all[next].text)) << all[next].text;
          passed = all[next++].start;
        }
        EXPECT_EQ(last, passed);
        // Comes after the checks above, so unwanted pieces at the end of the file are still
        // accounted for.
        if (!got) break;
        ASSERT_LT(next, all.size());
        EXPECT_EQ((Piece{at, std::string(buf.data(), std::strlen(buf.data()))}), all[next]);
        ++next;
      }
      // All pieces were either skipped or read, and none got lost at the end.
      EXPECT_EQ(next, all.size());
    }
  }
}

}  // namespace
