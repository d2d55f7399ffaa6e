// The clipped columns as the person's clipboard takes them: UTF-8, one
// column a line in reading order, without the padding of the screen grid.
#pragma once

#include <string>

// `lines` as they go to VELDOR.CUT: each column two bytes a cell, already
// turned back into horizontal forms, ended by a line feed. A half-width
// character loses the blank beside it, each line its trailing blanks
// (half- and full-width); every line ends with a line feed.
std::string clip_text(const std::string& lines);
