// Failure messages in the list area (columns 46-73, rows 4-22).
#pragma once

// Shows `message` at column 47, row 12 in colour code 6 with
// "何かキーを押してください" two rows below, waits for one key and clears
// the area. With `keep_beneath` the area's former contents come back
// instead (for screens that do not redraw themselves).
void list_area_notice(const char* message, bool keep_beneath = false);
