// Reading a collection in vertical writing, page by page, on the open book.
#pragma once

// The highlighted item of the menu bar (0-4); it starts at 3, the previous
// page, and keeps its value from one use of the viewer to the next.
extern int view_menu_item;
void vertical_viewer_reset();

// Shows the collection named by chosen_path; returns 0. A file that cannot
// be opened shows nothing.
int vertical_viewer();

// Draws the five items of the menu bar on row 25, `item` highlighted;
// returns it.
int view_menu_bar(int item);
