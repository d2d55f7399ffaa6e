// The keys of the shell's screens, as F1 shows them.
#pragma once

#include "console/screen_keys.h"

extern const KeyPage kFileSelectorKeys;
