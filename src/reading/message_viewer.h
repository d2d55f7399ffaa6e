// Reading a parsed log: the message list, and the chosen message page by
// page in vertical writing on the open book.
#pragma once

#include "platform/dos/file.h"

// Runs until the user leaves the list with "終　　了". The log stays open
// and parsed; the caller gathers the extractions and releases the messages.
void message_viewer(dos::File& log);
