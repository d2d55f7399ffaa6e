// The vertical pages of one message of a captured log.
#pragma once

#include "platform/dos/file.h"

// 1: the message may go on after the page shown; 0: its page builder met
// the end of the message. Only the builder lowers it; the message viewer
// raises it again when it leaves a message.
extern int page_more;
void message_page_reset();

// Lays out the next page of the message from the log's position into the
// page grid, running text on through the lines of the message. Leaves the
// log at the first byte the page did not use, or lowers page_more when the
// message ended on this page.
void build_message_page(dos::File& log);
