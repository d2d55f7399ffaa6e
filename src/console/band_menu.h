// The program's dialogs: a band window holding one item per row, a bar to
// choose one with, and the normal colour again afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Opens the band window (left, top)-(right, bottom), writes the items from
// its first row at window column `item_column`, lets the user choose with
// the bar over columns left + 1 .. right - 1 and closes the window. Returns
// the chosen item (1 for the first), or 0 when the window could not be
// opened (the user has been told; callers treat it as their cancel item).
int band_menu(int left, int top, int right, int bottom, const std::vector<std::string>& items,
              int item_column = 1);
