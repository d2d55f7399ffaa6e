// A list under a selection bar: the entries shown on the rows of a screen
// rectangle, which of them is selected and which row holds the bar. Moving
// past the first or last row scrolls the rectangle by one row and draws the
// entry that comes in; the ROLL keys page by a screenful. The screen that
// owns the list paints the bar and draws the rows, through its callbacks.
#pragma once

#include <functional>

class ListWidget {
 public:
  // The rectangle the list scrolls, 1-based text cells.
  struct Area {
    int left, first_row, right, last_row;
  };
  // Where a page turn counts from: the file list pages from the entry on
  // the first row, the lists of a collection from the selected entry.
  enum class PageFrom { top, selected };
  using DrawRow = std::function<void(int entry, int row)>;
  using DrawPage = std::function<void(int first_entry)>;

  // Entries `first` to `last`; the first is selected, on the first row.
  ListWidget(Area area, int first, int last, PageFrom page_from, DrawRow draw_row, DrawPage draw_page = {});

  int selected() const { return selected_; }
  // The text row of the bar.
  int row() const { return row_; }
  // The entry on the first row.
  int top() const { return selected_ - (row_ - area_.first_row); }
  int rows() const { return area_.last_row - area_.first_row + 1; }

  // Puts the bar where an earlier run of the same list left it.
  void place(int selected, int row) {
    selected_ = selected;
    row_ = row;
  }

  // One entry back or on; false (nothing changes) at the first or last.
  bool up();
  bool down();
  // ROLL UP: the entry a screenful on becomes the selected one, on the
  // first row of a page drawn from it; false when there is none. ROLL DOWN:
  // a screenful back, to the first entry at most; false at the first.
  bool roll_up();
  bool roll_down();

 private:
  Area area_;
  int first_, last_;
  PageFrom page_from_;
  DrawRow draw_row_;
  DrawPage draw_page_;
  int selected_, row_;
};
