/*
 * Derives every measure of a page from its paper: type sizes and pitch from the haiku's size,
 * margins and column ends from the sheet. All are in points, with y counted up from the foot of
 * the page. The x methods then mirror the layout between odd and even pages.
 */
#include "book_pdf/page_design.h"

#include <cmath>

namespace book_pdf {

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;

struct Sheet {
  Paper paper;
  std::string_view name;
  double width_mm, height_mm;
  double size;  // the haiku's size in points
};

constexpr Sheet kSheets[] = {
    {Paper::a5, "a5", 148, 210, 12},
    {Paper::b6, "b6", 128, 182, 10.5},
    {Paper::a4, "a4", 210, 297, 15},
};

// Odd pages lie to the left of the spine, page 1 among them.
bool spine_on_right(int number) { return number % 2 == 1; }

}  // namespace

std::optional<Paper> paper_named(std::string_view name) {
  for (const Sheet& s : kSheets)
    if (s.name == name) return s.paper;
  return std::nullopt;
}

PageDesign design_for(Paper paper) {
  // A paper without a row in the table gets the first one, A5.
  const Sheet* sheet = &kSheets[0];
  for (const Sheet& s : kSheets)
    if (s.paper == paper) sheet = &s;
  PageDesign d;
  d.width = sheet->width_mm * kPointsPerMm;
  d.height = sheet->height_mm * kPointsPerMm;
  d.size = sheet->size;
  d.pen_size = sheet->size * 0.75;
  d.title_size = sheet->size * 1.15;
  d.book_title_size = sheet->size * 1.6;
  d.number_size = sheet->size * 0.7;
  d.pitch = sheet->size * 1.75;
  d.gap = sheet->size;
  d.spine_margin = d.width * 0.14;
  d.outer_margin = d.width * 0.10;
  d.column_top = d.height * (1 - 0.10);
  d.column_foot = d.height * 0.11;
  // Whole columns only: on A5 the block is about 318.8 points wide and the pitch 21, so 15.2
  // becomes 15.
  d.columns = static_cast<int>(std::floor((d.width - d.spine_margin - d.outer_margin) / d.pitch));
  return d;
}

double PageDesign::column_x(int number, int k) const {
  // The columns stand in the middle of the text block.
  const double block = width - spine_margin - outer_margin;
  const double right = spine_on_right(number) ? width - spine_margin : width - outer_margin;
  // Column 0 is the rightmost, and x is a column's middle. On an odd A5 page the 3.8 points left
  // over are split in two, which puts column 0 at about 348.
  return right - (block - columns * pitch) / 2 - pitch / 2 - k * pitch;
}

double PageDesign::block_middle(int number) const {
  return spine_on_right(number) ? outer_margin + (width - spine_margin - outer_margin) / 2
                                : spine_margin + (width - spine_margin - outer_margin) / 2;
}

double PageDesign::number_x(int number) const {
  // In the middle of the outer margin, well clear of every column.
  return spine_on_right(number) ? outer_margin / 2 : width - outer_margin / 2;
}

}  // namespace book_pdf
