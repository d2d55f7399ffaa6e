/*
 * Supplies the selector's key help as constant tables; selection_loop decides what the keys do, so
 * both must change together.
 */
#include "shell/shell_keys.h"

namespace {

constexpr KeyLine kFileSelectorLines[] = {
    {"←(BS) →", "終了・ﾄﾞﾗｲﾌﾞの移動・ﾌｧｲﾙ選択"},
    {"", "を選ぶ"},
    {"↑ ↓", "ﾌｧｲﾙを選ぶ（ﾌｧｲﾙ選択のとき）"},
    {"Rup(PgDn) u", "次の画面（ﾌｧｲﾙ選択のとき）"},
    {"Rdown(PgUp) d", "前の画面（ﾌｧｲﾙ選択のとき）"},
    {"CR", "決定：ﾃﾞｨﾚｸﾄﾘに入る、ﾌｧｲﾙを開く"},
    {"Q", "制作者の紹介"},
};

}  // namespace

const KeyPage kFileSelectorKeys{"ﾌｧｲﾙ選択のｷｰ", kFileSelectorLines};
