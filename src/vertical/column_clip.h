// Clipping columns of the shown page into VELDOR.CUT, turned back into
// horizontal text, one line per column; the same columns go to the
// clipboard as well.
#pragma once

// Lets the user choose a run of columns and appends them, rightmost first.
// False when the clip could not be written (nothing was added then); true
// otherwise, also when the user gave up.
bool cut_columns();
