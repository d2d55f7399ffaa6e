// The list area on the right page (columns 46-73, rows 4-22): the selector
// lists files there, and every screen tells the user there what happened.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

constexpr int kListAreaLeft = 46;
constexpr int kListAreaTop = 4;
constexpr int kListAreaRight = 73;
constexpr int kListAreaBottom = 22;
// Where the area's messages start.
constexpr int kListAreaTextColumn = 47;

// Clears the area in the current colour.
void list_area_clear();

// Writes "何かキーを押してください" at the text column of `row` and waits
// for one key.
void list_area_wait(int row);

// What a notice leaves behind once its key came.
enum class AfterNotice {
  clear,    // the area cleared
  restore,  // what the area held before (screens that do not redraw it)
};

// A notice: the area cleared in the message colour, the lines one per row
// from `first_row`, the key prompt two rows below the last, one key.
void list_area_notice(std::initializer_list<const char*> lines, int first_row,
                      AfterNotice after = AfterNotice::clear);
void list_area_notice(const std::vector<std::string>& lines, int first_row,
                      AfterNotice after = AfterNotice::clear);
// The usual notice: one line on row 12.
void list_area_notice(const char* message, AfterNotice after = AfterNotice::clear);
