#include "platform/dos/text_copy.h"

#include <gtest/gtest.h>

#include <string>

#include "dos_test_dir.h"
#include "platform/dos/file.h"

namespace {

class TextCopyTest : public DosDirTest {
 protected:
  // Copies IN.TXT to OUT.TXT in blocks of `block_size` bytes, starting
  // from `state`.
  std::string copy(const std::string& bytes, size_t block_size, dos::TextCopyState& state) {
    dir.write("IN.TXT", bytes);
    dos::File from, to;
    EXPECT_TRUE(from.open("IN.TXT", "rb"));
    EXPECT_TRUE(to.open("OUT.TXT", "wb"));
    dos::TextCopy text(block_size);
    EXPECT_TRUE(text.copy(from, to, state));
    EXPECT_TRUE(to.close());
    return dir.read("OUT.TXT");
  }
};

// Blocks of one, two and three bytes put every block edge between a CR
// and its LF, before a lone LF and after a lone CR somewhere.
TEST_F(TextCopyTest, GivesWhatATextReadThenATextWriteGives) {
  struct Case {
    std::string bytes, text;
    char last;
    bool at_mark;
  } cases[] = {
      {"", "", '-', false},
      {"ab\r\ncd\r\n", "ab\r\ncd\r\n", '\n', false},
      {"ab\ncd\n", "ab\r\ncd\r\n", '\n', false},      // lone LFs
      {"\nab", "\r\nab", 'b', false},                 // at the very start
      {"a\rb\r", "ab", 'b', false},                   // lone CRs, one at the end
      {"a\r\r\nb\r\r", "a\r\nb", 'b', false},         // CR CR LF
      {"\r\r\r", "", '-', false},                     // nothing a text read would give
      {"a\r\n\n\r\n", "a\r\n\r\n\r\n", '\n', false},
      {"ab\x1A", "ab", 'b', true},                    // a mark at the end
      {"a\r\n\x1A" "cd\r\n", "a\r\n", '\n', true},    // a mark inside
      {"a\r\x1A\n", "a", 'a', true},                  // a mark between CR and LF
      {"\x1A\x1A", "", '-', true},
  };
  for (const Case& c : cases) {
    for (size_t block : {size_t{1}, size_t{2}, size_t{3}, dos::TextCopy::kBlockSize}) {
      SCOPED_TRACE(testing::PrintToString(c.bytes) + " in blocks of " + std::to_string(block));
      dos::TextCopyState state;
      state.last = '-';
      EXPECT_EQ(copy(c.bytes, block, state), c.text);
      EXPECT_EQ(state.last, c.last);
      EXPECT_EQ(state.at_mark, c.at_mark);
    }
  }
}

// Long runs of well-formed lines are passed over in chunks; a change
// anywhere among them is still found, at a block edge too.
TEST_F(TextCopyTest, FindsEveryChangeAmongLongRunsOfLines) {
  std::string lines;
  for (int i = 0; i < 2000; ++i) lines += "line " + std::to_string(i) + "\r\n";
  const auto text_of = [](const std::string& bytes) {
    std::string text;
    for (char c : bytes) {
      if (c == '\x1A') break;
      if (c == '\n') text += '\r';
      if (c != '\r') text += c;
    }
    return text;
  };
  for (size_t at : {size_t{0}, size_t{1}, size_t{255}, size_t{256}, size_t{257}, size_t{4095}, lines.size() - 1}) {
    for (const char* change : {"\n", "\r", "\r\r", "\x1A"}) {
      std::string bytes = lines;
      bytes.insert(at, change);
      for (size_t block : {size_t{256}, size_t{4096}, dos::TextCopy::kBlockSize}) {
        SCOPED_TRACE(testing::PrintToString(std::string(change)) + " at " + std::to_string(at) + " in blocks of " +
                     std::to_string(block));
        dos::TextCopyState state;
        EXPECT_EQ(copy(bytes, block, state), text_of(bytes));
      }
    }
  }
}

}  // namespace
