/*
 * Parses a log file that holds no message and checks that the whole file is read, nothing is
 * counted and a blinking white wait text stands on row 13.
 */
#include "reading/parse_wait.h"

#include "logs/log_parser.h"
#include "platform/dos/file.h"
#include "reading/reading_fixture.h"

namespace {

class ParseWait : public ReadingTest {};

TEST_F(ParseWait, ShowsTheWaitMessage) {
  write_sjis("LOG.TXT", "nothing\n");
  dos::File file;
  ASSERT_TRUE(file.open(dos_path("LOG.TXT"), "r"));
  log_parse(file);
  EXPECT_TRUE(file.eof());
  EXPECT_EQ(message_count, 0);
  EXPECT_EQ(text_at(50, 13, 23), "少々お待ちください...  ");
  EXPECT_EQ(attribute(50, 13) & pc98::kAttrBlink, pc98::kAttrBlink);
  EXPECT_EQ(colour(50, 13), 7);
}

}  // namespace
