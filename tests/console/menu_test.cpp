/*
 * Runs menu_select on scripted keys and checks where the selection bar stands and which item is
 * chosen. Bar positions are read from the colour attributes in screen snapshots, not from the
 * menu's own state.
 */
#include "console/keyboard.h"
#include "console/menu.h"
#include "console/window.h"
#include "console_fixture.h"

namespace {

// The rows (1-based) that carry the bar colour in columns 20-30.
std::vector<int> bar_rows(const ScreenSnapshot& s, uint16_t bar_attr) {
  // A row counts only if all eleven cells have the bar colour; a partly painted bar is not
  // reported.
  std::vector<int> rows;
  for (int y = 1; y <= 25; ++y) {
    bool all = true;
    for (int x = 20; x <= 30; ++x) all = all && s.attrs[static_cast<size_t>((y - 1) * 80 + x - 1)] == bar_attr;
    if (all) rows.push_back(y);
  }
  return rows;
}

TEST_F(ConsoleTest, MenuWrapsBothWaysWithRowStepTwo) {
  const uint16_t bar = colour_attribute(0x26);
  KeyFeeder feeder({kKeyUp, kKeyDown, kKeyDown, kKeyEsc, kKeyLeft, kKeyRight, kKeyDown, kKeyDown, kKeyReturn});
  pc98::machine().set_frontend(&feeder);
  // Zero is no valid item, so the menu starts on item 1.
  int16_t selection = 0;
  text_locate(20, 10);
  text_puts("item one");
  menu_select(&selection, 3, 20, 30, 10, 2, 0x27, 0x26);
  pc98::machine().set_frontend(nullptr);
  // 1 -up-> 3 -down-> 1 -down-> 2 -esc-> 2 -left-> 3 -right-> 2 -down-> 3 -down-> 1
  const std::vector<int> want = {10, 14, 10, 12, 12, 14, 12, 14, 10};
  // There is one snapshot per key, the first showing the bar before any key acts. Item n lies on
  // row 10 + (n - 1) * 2, so item 3 is row 14.
  ASSERT_EQ(feeder.shown.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(bar_rows(feeder.shown[i], bar), std::vector<int>{want[i]}) << i;
  EXPECT_EQ(selection, 1);
  EXPECT_EQ(ch(20, 10), 'i');  // the item text stays under the bar
  for (int x = 20; x <= 30; ++x) EXPECT_EQ(at(x, 10), colour_attribute(0x27));  // bar removed
  EXPECT_EQ(current_region.attribute, colour_attribute(0x27));  // the normal colour is current
  EXPECT_FALSE(pc98::machine().crt.cursor_shown);
}

TEST_F(ConsoleTest, MenuKeepsAValidSelection) {
  struct Case { int16_t start; int16_t want; };
  // Values outside 1-4 become 1, even 5, which is not clamped to 4.
  const Case cases[] = {{2, 2}, {0, 1}, {-4, 1}, {5, 1}, {4, 4}};
  for (const auto& c : cases) {
    pc98::machine().key_push(kKeyReturn);
    int16_t selection = c.start;
    menu_select(&selection, 4, 20, 30, 5, 1, 0x27, 0x26);
    EXPECT_EQ(selection, c.want) << c.start;
  }
}

}  // namespace
