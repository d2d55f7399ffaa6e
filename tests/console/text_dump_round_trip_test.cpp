// Shift-JIS written through the text screen comes back identical through the
// text dump the launcher writes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "console/text_screen.h"
#include "platform/dos/codepage.h"
#include "platform/machine.h"
#include "render/cell_text.h"

namespace {

TEST(TextDumpRoundTrip, ShiftJisTextComesBackThroughTheDump) {
  pc98::reset_machine();
  text_init();
  text_clear();
  const std::string lines[] = {
      "古池や蛙飛びこむ水の音　　芭蕉",
      "ﾌｧｲﾙ名：LOG9105.TXT  【91年05月投句一覧】",
      "①②③ ＡＢＣ abc ｱｲｳ ―～…「」",
  };
  for (int i = 0; i < 3; ++i) {
    auto sjis = dos::utf8_to_cp932(lines[i]);
    ASSERT_TRUE(sjis) << lines[i];
    text_locate(3, 2 + i);
    // Split in two calls, so a lead byte may wait for its trail byte.
    text_puts(sjis->substr(0, 7).c_str());
    text_puts(sjis->substr(7).c_str());
  }
  std::istringstream dump(render::text_dump(pc98::machine()));
  std::vector<std::string> rows;
  for (std::string row; std::getline(dump, row);) rows.push_back(row);
  ASSERT_GE(rows.size(), 25u);
  for (int i = 0; i < 3; ++i) {
    std::string row = rows[static_cast<size_t>(1 + i)];
    EXPECT_EQ(row.substr(0, 2), "  ");
    EXPECT_EQ(row.substr(2, lines[i].size()), lines[i]);
    std::string rest = row.substr(2 + lines[i].size());
    EXPECT_EQ(rest.find_first_not_of(' '), std::string::npos) << row;
  }
}

}  // namespace
