#include "vertical/color_settings.h"

ColorSettings color_settings;
