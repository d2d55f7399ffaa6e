// The keys of the picture haiku screens, as F1 shows them.
#pragma once

#include "console/screen_keys.h"

extern const KeyPage kPictureListKeys;
extern const KeyPage kPictureViewKeys;
