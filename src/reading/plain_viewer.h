// The viewer for files that hold no log message: plain horizontal text.
#pragma once

#include <cstdint>

#include "platform/dos/file.h"

// Returns 2, with the file still open and nothing drawn, when the file
// holds a mail header or board title line within its first 1000 lines.
// Otherwise shows it until return is pressed, closes it and returns 0.
int plain_viewer(dos::File& file);

// Whether a complete line shows the end-of-line mark; Space switches it.
enum class LineMarks { shown, hidden };

// Draws one line on text row 2 + k; a complete line gets the end-of-line
// mark, or a space over it when the marks are hidden.
void plain_viewer_line(int k, LineMarks line_marks, const char* line);

// Draws lines first .. first + 22 that exist (at most last) on rows 2-24.
void plain_viewer_screen(dos::File& file, int first, int last, LineMarks line_marks, char* buffer);
