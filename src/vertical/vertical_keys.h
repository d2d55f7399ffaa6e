// The keys of the vertical viewer and its bar's screens, as F1 shows them.
#pragma once

#include "console/screen_keys.h"

extern const KeyPage kVerticalViewerKeys;
extern const KeyPage kColumnClipKeys;
extern const KeyPage kColorEditorKeys;
