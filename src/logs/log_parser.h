// The parser of a captured log and the tables it fills.
#pragma once

#include <cstdint>

#include "logs/log_message.h"
#include "platform/dos/file.h"
#include "run_state/position_table.h"

// Entry 0 is an empty record; messages are numbered from 1 in file order.
// The table grows with the log.
extern MessageTable message_table;
// Record `number` of the table.
inline LogMessage message_record(int number) { return message_table.record(static_cast<size_t>(number)); }
// Number of the last message (0: none). Reset by the shell before each file.
extern int message_count;

// Reads the log from its start (file open in text mode) and fills the
// tables; leaves the file at its end. Draws nothing: the screen that waits
// for it says so itself.
void log_parse_messages(dos::File& file);

// Releases the records made by the parser (after the message viewer).
void log_release();
// No log parsed: the table released, no messages.
void log_parser_reset();
