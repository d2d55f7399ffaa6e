// Editing the page colours on the bottom row while a vertical page shows.
#pragma once

// Edits the settings until return is pressed; the page and the book follow
// every change at once. The caller saves them afterwards.
void color_editor();
