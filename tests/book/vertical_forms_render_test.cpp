// The vertical forms as they are drawn, not only as they come back: a
// column of 一 with each turned character between two, rendered, and the
// ink of each character measured. A bracket turned for vertical writing
// is wider than tall and lies between its neighbours; 、。 stand at the
// top right of their cell; ー and … stand on end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "book/book_fixture.h"

namespace {

enum class Shape { wide, tall, top_right };

struct Form {
  const char* character;
  Shape shape;
};

constexpr Form kForms[] = {
    {"「", Shape::wide}, {"」", Shape::wide}, {"『", Shape::wide}, {"』", Shape::wide},
    {"（", Shape::wide}, {"）", Shape::wide}, {"【", Shape::wide}, {"】", Shape::wide},
    {"〔", Shape::wide}, {"〕", Shape::wide}, {"ー", Shape::tall}, {"…", Shape::tall},
    {"、", Shape::top_right}, {"。", Shape::top_right},
};

// The ink of one character: the rows and columns it covers.
struct Ink {
  int top = 0, bottom = 0, left = 0, right = 0;
  double middle_x() const { return (left + right) / 2.0; }
  double middle_y() const { return (top + bottom) / 2.0; }
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

// The page's ink as bands down the page: rows with ink, gaps shorter than
// `join` rows closed (the dots of … are one character).
std::vector<Ink> ink_bands(const GreyPage& page, int join) {
  std::vector<Ink> bands;
  int last = -1000;
  for (int y = 0; y < page.height; ++y) {
    int left = page.width, right = -1;
    for (int x = 0; x < page.width; ++x)
      if (page.at(x, y) < 128) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    if (right < 0) continue;
    if (y - last > join) bands.push_back({y, y, left, right});
    Ink& band = bands.back();
    band.bottom = y;
    band.left = std::min(band.left, left);
    band.right = std::max(band.right, right);
    last = y;
  }
  return bands;
}

TEST(VerticalForms, AreTurnedInTheRendering) {
  // The title page holds one column: the book's title.
  std::string title = "一";
  for (const Form& f : kForms) title += std::string(f.character) + "一";
  TempDir dir;
  dir.write("91年05月.HIK", collection_bytes("91年05月", {}));
  const ToolRun run = run_book(dir, "--pdf --title '" + title + "' 91年05月.HIK -o forms.pdf");
  ASSERT_EQ(run.code, 0) << run.err;
  const GreyPage page = render_with_poppler(dir.str() + "/forms.pdf", 1, 300, dir.str());
  ASSERT_GT(page.width, 0);

  const std::vector<Ink> first = ink_bands(page, 2);
  ASSERT_GE(first.size(), 3u);
  // From the first 一 to the next is two characters.
  const double em = (first[2].middle_y() - first[0].middle_y()) / 2;
  const std::vector<Ink> bands = ink_bands(page, static_cast<int>(em / 4));
  ASSERT_EQ(bands.size(), 2 * std::size(kForms) + 1) << "one band of ink for each character, top to bottom";
  const double column_middle = bands[0].middle_x();
  for (size_t k = 0; k < std::size(kForms); ++k) {
    const Form& form = kForms[k];
    const Ink& above = bands[2 * k];
    const Ink& ink = bands[2 * k + 1];
    const Ink& below = bands[2 * k + 2];
    SCOPED_TRACE(form.character);
    // Down the column between its neighbours, not beside them.
    EXPECT_GT(ink.top, above.bottom);
    EXPECT_LT(ink.bottom, below.top);
    EXPECT_LT(std::abs(ink.middle_x() - column_middle), em / 2);
    const double cell_top = above.middle_y() + em / 2;
    switch (form.shape) {
      case Shape::wide:
        EXPECT_GT(ink.width(), ink.height()) << "turned, the long stroke runs across the column";
        break;
      case Shape::tall:
        EXPECT_GT(ink.height(), ink.width()) << "standing on end";
        break;
      case Shape::top_right:
        EXPECT_GT(ink.middle_x(), column_middle) << "right of the middle";
        EXPECT_LT(ink.middle_y(), cell_top + em / 2) << "in the upper half of its cell";
        break;
    }
  }
}

}  // namespace
