// The page of the book: paper, margins for binding, columns and the sizes
// of the text. The book is bound on the right, as vertical books are: page
// one is a left-hand page, so odd pages have the spine at their right edge
// and even pages at their left; the wider margin is always at the spine.
#pragma once

#include <optional>
#include <string_view>

namespace book_pdf {

enum class Paper { a5, b6, a4 };
// "a5", "b6" (JIS B6, the Japanese book size) or "a4".
std::optional<Paper> paper_named(std::string_view name);

// Points (1/72 inch), from the bottom left corner of the page.
struct PageDesign {
  double width = 0, height = 0;
  double size = 0;         // the haiku
  double pen_size = 0;     // the pen name at the foot of the column
  double title_size = 0;   // the month's title
  double book_title_size = 0;
  double number_size = 0;  // the page number
  double pitch = 0;        // from one column to the next
  double column_top = 0;   // where every column begins
  double column_foot = 0;  // where every column ends
  int columns = 0;         // on a page of text
  double gap = 0;          // at least this between a haiku and its pen name

  double column_length() const { return column_top - column_foot; }
  // The middle of column `k` (0 the rightmost) of page `number`.
  double column_x(int number, int k) const;
  // The middle of the text block and the page number's place across it.
  double block_middle(int number) const;
  double number_x(int number) const;

  double spine_margin = 0, outer_margin = 0;
};

PageDesign design_for(Paper paper);

}  // namespace book_pdf
