/*
 * Holds the key help of four screens as tables of key and effect, each joined to its title in a
 * KeyPage.
 */
#include "reading/log_keys.h"

namespace {

constexpr KeyLine kPlainViewerLines[] = {
    {"↑ ↓", "1行ｽｸﾛｰﾙ"},
    {"Rup(PgDn) u", "次の画面"},
    {"Rdown(PgUp) d", "前の画面"},
    {"ｽﾍﾟｰｽ", "行末の印を消す・出す"},
    {"CR", "戻る"},
};

// The rows without a key explain the commands CR runs, in their order on the command row.
constexpr KeyLine kMessageListLines[] = {
    {"↑ ↓", "ﾒｯｾｰｼﾞを選ぶ"},
    {"←(BS) →", "下の行の命令を選ぶ"},
    {"CR", "命令を実行"},
    {"", "終　　了：ﾌｧｲﾙ選択へ戻る"},
    {"", "表示切替：一覧の表示を切替"},
    {"", "俳句抽出：選んだﾒｯｾｰｼﾞから抽出"},
    {"", "縦書閲覧：選んだﾒｯｾｰｼﾞを読む"},
};

constexpr KeyLine kMessagePageLines[] = {
    {"ESC", "一覧へ戻る"},
    {"何かキー", "次の頁（最後の頁では一覧へ）"},
};

constexpr KeyLine kHaikuQuestionLines[] = {
    {"← → ↑ ↓", "は い・いいえ を切替"},
    {"CR", "決定"},
    {"ESC", "この句は取らずに抽出を終える"},
    {"", "（それまでに取った句は残る）"},
    {"何かキー", "「抽出しました！」の後で次へ"},
};

}  // namespace

// Namespace-scope constants are internal by default; the extern declarations in the included
// header make these pages visible elsewhere.
const KeyPage kPlainViewerKeys{"ﾌｧｲﾙ表示のｷｰ", kPlainViewerLines};
const KeyPage kMessageListKeys{"ﾒｯｾｰｼﾞ一覧のｷｰ", kMessageListLines};
const KeyPage kMessagePageKeys{"ﾒｯｾｰｼﾞ閲覧のｷｰ", kMessagePageLines};
const KeyPage kHaikuQuestionKeys{"俳句抽出のｷｰ", kHaikuQuestionLines};
