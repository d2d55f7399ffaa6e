// The keys of the tools' screens, as F1 shows them.
#pragma once

#include "console/screen_keys.h"

extern const KeyPage kDeletionListKeys;
