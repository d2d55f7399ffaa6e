// The vertical pages of one message of a captured log.
#pragma once

#include "platform/dos/file.h"
#include "vertical/page_grid.h"

// How a message's characters are placed: digits as they are, and a
// sentence that ends with 」, 』 or 。 at the end of a line ends its column.
extern const PlaceOptions kMessageRules;

// True while the message may go on after the page shown; false once its
// page builder met the end of the message. Only the builder lowers it; the
// message viewer raises it again when it leaves a message.
extern bool page_more;
void message_page_reset();

// Lays out the next page of the message from the log's position into the
// page grid, running text on through the lines of the message. Leaves the
// log at the first byte the page did not use, or lowers page_more when the
// message ended on this page, also when it fills the page exactly and
// nothing of it is left for another.
void build_message_page(dos::File& log);
