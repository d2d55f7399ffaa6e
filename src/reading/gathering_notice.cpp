#include "reading/gathering_notice.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "console/folder_guard.h"
#include "console/list_area.h"
#include "logs/collection_files.h"
#include "platform/dos/codepage.h"

namespace {

// The notice lists the collections it names from this row on.
constexpr int kNoticeFirstRow = 6;
constexpr size_t kNoticeNames = 12;

// The message, a blank row, one row per collection named, the rest counted.
void notice(std::initializer_list<const char*> message, const std::vector<std::string>& collections) {
  std::vector<std::string> lines;
  for (const char* line : message) lines.push_back(dos::sj(line));
  lines.emplace_back();
  for (size_t i = 0; i < collections.size() && i < kNoticeNames; ++i)
    lines.push_back(" " + collections[i]);
  if (collections.size() > kNoticeNames)
    lines.push_back(dos::sj(" ほか ") + std::to_string(collections.size() - kNoticeNames) +
                    dos::sj(" ﾌｧｲﾙ"));
  list_area_notice(lines, kNoticeFirstRow);
}

}  // namespace

void collect_extractions() {
  const FolderGuard guard;
  if (!guard.held()) return;  // the batches wait for the next gathering
  const GatheringReport report = gather_extractions();
  if (report.unlisted) list_area_notice({dos::sj("ﾃﾞｨﾚｸﾄﾘが読めません！"), "", dos::sj("抽出ﾌｧｲﾙは次回まとめます")}, 11);
  if (!report.waiting.empty()) notice({"句集ﾌｧｲﾙが書けません！"}, report.waiting);
  if (!report.left_alone.empty())
    notice({"途中に EOF(1AH) があるので", "句集ﾌｧｲﾙを書き換えません"}, report.left_alone);
  tell_kept(report.kept);
}

void tell_kept(const std::vector<std::string>& kept) {
  if (!kept.empty()) notice({"次のﾌｧｲﾙを残しました", "（書きかけの行など）"}, kept);
}
