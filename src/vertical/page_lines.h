// Reading the lines a page is laid out from: pieces of overlong lines kept
// whole at their characters, and the unused rest of a line given back.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/dos/file.h"

// Reads the next line or piece into `piece` (at most size - 1 bytes). A
// full piece that ends in the lead byte of a two-byte character gives that
// byte back to the file, so the character comes whole with the next piece.
// False at the end of the file or on a read error.
bool read_page_line(dos::File& file, char* piece, int size);

// Leaves the file at the first byte of the piece that was not used. Text
// reading drops the CRs, so the way there is to read the used bytes again.
// The seek also clears the end-of-file state: the rest is still to come.
void give_back_unconsumed(dos::File& file, int64_t piece_start, size_t consumed);
