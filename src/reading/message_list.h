// The list of a parsed log's messages: twenty rows at a time, the selected
// one under the bar, and the command line on row 25.
#pragma once

#include "platform/dos/file.h"

// The selected message (1 to message_count; 0 once the list was left), its
// text row (3-22) and the window of the list: the first message shown is
// list_bottom - 20. Kept between calls, so the list comes back where it was.
extern int list_selected;
extern int list_row;
extern int list_bottom;
// The first two columns of the list: tag and number, or date and sender.
// Kept for the whole run.
enum class ListMode { tag_and_number, date_and_sender };
extern ListMode list_mode;

// The list as each chosen file starts it: the first message selected.
void message_list_reset();
// The display switch as at program start.
void list_mode_reset();

// Clears rows 3-24 and draws the messages from list_bottom - 20 on.
void message_list_draw();

// Runs the list until a message is to be read (returns its number) or the
// user leaves (returns 0); "俳句抽出" extracts from the selected message
// and stays. Returns 0 at once for a log without messages.
int message_list(dos::File& log);
