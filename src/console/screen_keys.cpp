/*
 * Holds the console's own key pages; their spans point into the constant tables here, which last
 * as long as the program.
 */
#include "console/screen_keys.h"

namespace {

constexpr KeyLine kMenuLines[] = {
    {"↓ ←(BS)", "下の項目へ"},
    {"↑ →", "上の項目へ"},
    {"CR", "決定"},
};

constexpr KeyLine kAnyKeyLines[] = {
    {"何かキー", "先へ進む"},
};

}  // namespace

const KeyPage kMenuKeys{"ﾒﾆｭｰのｷｰ", kMenuLines};
const KeyPage kAnyKeyKeys{"ｷｰ入力待ち", kAnyKeyLines};
