/*
 * Builds the two key pages, one for the picture list and one for a single picture, from constant
 * tables of key-and-action pairs.
 */
#include "pictures/picture_keys.h"

namespace {

constexpr KeyLine kPictureListLines[] = {
    {"↑ ↓", "句を選ぶ"},
    {"Rup(PgDn) u", "次の画面"},
    {"Rdown(PgUp) d", "前の画面"},
    {"CR", "画像を見る"},
    {"ESC", "戻る"},
};

constexpr KeyLine kPictureViewLines[] = {
    {"何かキー", "一覧へ戻る"},
};

}  // namespace

const KeyPage kPictureListKeys{"画像句閲覧のｷｰ", kPictureListLines};
const KeyPage kPictureViewKeys{"画像句のｷｰ", kPictureViewLines};
