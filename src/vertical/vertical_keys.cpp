/*
 * Pairs each key with the Japanese text that explains it, and joins every table to a title as the
 * page for one screen.
 */
#include "vertical/vertical_keys.h"

namespace {

// The space bar lines mirror the viewer's switch: it turns forward on the previous-page item and
// back on the next-page item.
constexpr KeyLine kVerticalViewerLines[] = {
    {"→ ↑", "右の項目へ"},
    {"←(BS) ↓", "左の項目へ"},
    {"CR", "項目を実行"},
    {"ｽﾍﾟｰｽ", "「前　頁」の上では次の頁"},
    {"", "「次　頁」の上では前の頁"},
    {"", "ほかの項目では右の項目へ"},
    {"Rup(PgDn) u", "次の頁"},
    {"Rdown(PgUp) d", "前の頁"},
};

constexpr KeyLine kColumnClipLines[] = {
    {"←(BS) ↑", "左の行へ"},
    {"→ ↓", "右の行へ"},
    {"CR", "先頭の行、次に最後の行を決定"},
    {"", "（VELDOR.CUT に書き足す）"},
    {"ESC", "切抜きをやめる"},
};

constexpr KeyLine kColorEditorLines[] = {
    {"←(BS) →", "背景色 R G B・文字色 を選ぶ"},
    {"↑", "値を上げる"},
    {"↓", "値を下げる"},
    {"CR", "決定して色定義ﾌｧｲﾙに保存"},
};

}  // namespace

const KeyPage kVerticalViewerKeys{"縦閲覧のｷｰ", kVerticalViewerLines};
const KeyPage kColumnClipKeys{"切抜きのｷｰ", kColumnClipLines};
const KeyPage kColorEditorKeys{"色変更のｷｰ", kColorEditorLines};
