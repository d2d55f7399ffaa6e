// The keys of the screens that read a log, as F1 shows them.
#pragma once

#include "console/screen_keys.h"

extern const KeyPage kPlainViewerKeys;
extern const KeyPage kMessageListKeys;
extern const KeyPage kMessagePageKeys;
extern const KeyPage kHaikuQuestionKeys;
