/*
 * Moves a selection through a range of entries and asks for drawing only when new entries come
 * into view. The entry on the first row is not stored: top() derives it from selected_ and row_,
 * so the two must change together.
 */
#include "console/list_widget.h"

#include <algorithm>
#include <utility>

#include "console/text_blocks.h"

ListWidget::ListWidget(Area area, int first, int last, PageFrom page_from, DrawRow draw_row, DrawPage draw_page)
    : area_(area),
      first_(first),
      last_(last),
      page_from_(page_from),
      draw_row_(std::move(draw_row)),
      draw_page_(std::move(draw_page)),
      selected_(first),
      row_(area.first_row) {}

bool ListWidget::up() {
  if (selected_ <= first_) return false;
  --selected_;
  if (row_ > area_.first_row) {
    --row_;
  } else {
    // The bar stays on the first row while the contents move down under it, leaving that row for
    // the newly selected entry.
    text_scroll_rect(area_.left, area_.first_row, area_.right, area_.last_row, 1);
    draw_row_(selected_, row_);
  }
  return true;
}

bool ListWidget::down() {
  if (selected_ >= last_) return false;
  ++selected_;
  if (row_ < area_.last_row) {
    ++row_;
  } else {
    text_scroll_rect(area_.left, area_.first_row, area_.right, area_.last_row, -1);
    draw_row_(selected_, row_);
  }
  return true;
}

bool ListWidget::roll_up() {
  // With ten rows, entry 1 on top and entry 4 selected, paging from the top selects 11 and paging
  // from the selection 14.
  const int from = page_from_ == PageFrom::top ? top() : selected_;
  if (from + rows() > last_) return false;
  selected_ = from + rows();
  row_ = area_.first_row;
  // The callback is optional, and calling an empty std::function would throw.
  if (draw_page_) draw_page_(selected_);
  return true;
}

bool ListWidget::roll_down() {
  if (selected_ <= first_) return false;
  const int from = page_from_ == PageFrom::top ? top() : selected_;
  selected_ = std::max(first_, from - rows());
  row_ = area_.first_row;
  if (draw_page_) draw_page_(selected_);
  return true;
}
