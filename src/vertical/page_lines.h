// Reading the lines a page is laid out from: pieces of overlong lines kept
// whole at their characters, the unused rest of a line given back, and the
// empty line, which both page builders lay out alike.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/dos/file.h"
#include "vertical/page_grid.h"

// Reads the next line or piece into `piece` (at most size - 1 bytes). A
// full piece that ends in the lead byte of a two-byte character gives that
// byte back to the file, so the character comes whole with the next piece.
// False at the end of the file or on a read error.
bool read_page_line(dos::File& file, char* piece, int size);

// Leaves the file at the first byte of the piece that was not used. Text
// reading drops the CRs, so the way there is to read the used bytes again.
// The seek also clears the end-of-file state: the rest is still to come.
void give_back_unconsumed(dos::File& file, int64_t piece_start, size_t consumed);

// An empty line (its line feed alone) read from `piece_start`: nothing at
// the top of a half, else one blank column after the text. A page that it
// fills leaves the line to the next one, whose top ignores it. False, with
// nothing done, for any other line.
bool place_empty_line(dos::File& file, const char* line, int64_t piece_start, LayoutCursor& cursor);
