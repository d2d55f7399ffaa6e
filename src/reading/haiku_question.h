// The question put for each haiku of a log: the haiku in a window, a
// warning when its collection holds it already, " は  い " or " いいえ ".
#pragma once

#include <string_view>

#include "logs/haiku_entry.h"
#include "logs/haiku_extraction.h"
#include "platform/dos/file.h"

// Shows the haiku, warns when the collection holds it already, asks; on
// " は  い " appends it to the month's extraction file, through `lines`,
// which publish it when the scan is done. Returns `count` plus 1 when it
// appended. ESC at the question appends nothing and sets `*stop`: the user
// wants no more questions. An append that fails is said in the window and
// sets `*stop` too.
int haiku_confirm_append(int count, const HaikuEntry& entry, std::string_view month,
                         std::string_view collection, ExtractionAppender& lines, bool* stop = nullptr);

// Offers each haiku of message `number` of the parsed log; the haiku taken
// reach the extraction files when the message is done, unless the log
// could not be read.
void extract_message_haiku(dos::File& file, int number);

// Says in the list area that the log could not be read.
void tell_log_unreadable();

// Publishes the lines of a scan; says so in the list area when they could
// not be written, or when files were kept aside. True when published.
bool publish_scan(ExtractionAppender& lines);
