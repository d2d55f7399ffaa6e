// The parse of a log as the log menu runs it: behind a wait message.
#pragma once

#include "platform/dos/file.h"

// Clears the list area, shows the wait message there and parses the log
// from its start into the message and position tables.
void log_parse(dos::File& file);
