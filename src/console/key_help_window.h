// The window F1 opens: the keys of the screen in use, framed in the middle
// of the text screen, until any key. The screen is then put back as it was.
#pragma once

// Nothing happens when no screen has stated its keys.
void show_key_help();
