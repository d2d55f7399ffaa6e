// The window F1 opens: the keys of the screen in use, framed over the
// right page, until any key. The text screen is then put back as it was.
#pragma once

// Nothing happens when no screen has stated its keys.
void show_key_help();
