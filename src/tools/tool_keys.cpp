/*
 * Constant data: key labels paired with their Japanese descriptions, joined with a title into one
 * page.
 */
#include "tools/tool_keys.h"

namespace {

constexpr KeyLine kDeletionListLines[] = {
    {"↑ ↓", "句を選ぶ"},
    {"Rup(PgDn) u", "次の画面"},
    {"Rdown(PgUp) d", "前の画面"},
    {"ｽﾍﾟｰｽ", "削除の印（赤）を付ける・外す"},
    {"CR", "赤の句を削除（確かめてから）"},
    {"ESC", "削除せずに戻る"},
};

}  // namespace

const KeyPage kDeletionListKeys{"抽出句削除のｷｰ", kDeletionListLines};
