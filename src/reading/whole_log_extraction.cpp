/*
 * Runs the two whole-log actions through the same steps: question, folder lock, scan, gathering,
 * result. They differ in extract_unconditional, which each sets before the scan because
 * scan_log_haiku reads it to choose its branch. The guard stays in scope until the action returns,
 * so it covers the gathering as well as the scan.
 */
#include "reading/whole_log_extraction.h"

#include <string>

#include "console/band_menu.h"
#include "console/folder_guard.h"
#include "console/list_area.h"
#include "console/text_screen.h"
#include "graphics/palette.h"
#include "logs/haiku_extraction.h"
#include "platform/dos/codepage.h"
#include "reading/gathering_notice.h"
#include "reading/haiku_question.h"
#include "run_state/run_paths.h"

bool extract_unconditional = false;

namespace {

void write_at(int x, int y, const char* sjis) {
  text_locate(x, y);
  text_puts(sjis);
}

// Step 1 of both whole-log actions: the question. True for " は　い ".
bool ask_whole_log(const char* name, const char* extension, const char* what) {
  list_area_clear();
  text_locate(46, 11);
  text_spaces(22);
  text_printf_at(47, 11, dos::sj("%s%s にある俳句を"), name, extension);
  write_at(47, 13, what);
  write_at(47, 15, dos::sj("　　よろしいですか？"));
  return band_menu(50, 17, 69, 20, {dos::sj("      は　い  "), dos::sj("      いいえ  ")}) == 1;
}

// After a scan: the haiku that reached the extraction files gathered into
// their collections, and true; with none, false, after saying there were
// none unless a failure was told (then it would not be true).
bool gather_scan(const LogExtraction& scan) {
  // Decided by the count, not by the failure: {3, true} is still gathered and reported as 3, while
  // {0, true} returns false without a further message.
  if (scan.written == 0) {
    if (!scan.failed) {
      write_at(47, 11, dos::sj("俳句はありませんでした！"));
      list_area_wait(13);
    }
    return false;
  }
  collect_extractions();
  return true;
}

}  // namespace

void extraction_reset() { extract_unconditional = false; }

LogExtraction scan_log_haiku() {
  if (!extract_unconditional) {
    ExtractionAppender lines;
    int count = 0;
    bool stop = false;  // ESC at a question, or a failed write, ends the scan
    const LogScan scan = scan_haiku(chosen_path, [&](const HaikuEntry& entry, const std::string& month) {
      count = haiku_confirm_append(count, entry, month, month + ".HIK", lines, &stop);
      // Returning false ends the scan, so one flag serves both ESC and a failed write.
      return !stop;
    });
    if (scan == LogScan::read_failed) {
      tell_log_unreadable();
      return {0, true};  // nothing of it is published
    }
    // The count below is read after publishing, and a failure to publish is reported like a failed
    // write.
    const bool published = publish_scan(lines);
    return {lines.written(), lines.failed() || !published};
  }
  const AppendReport report = append_log_haiku(chosen_path);
  const bool unread = report.scan == LogScan::read_failed;
  // One failure message at most: an unreadable log is told in preference to a failed write.
  if (unread) tell_log_unreadable();
  else if (report.failed) list_area_notice(dos::sj("抽出ﾌｧｲﾙに書けません！"));
  tell_kept(report.kept);
  return {report.written, report.failed || unread};
}

int extract_all_sequential(const char* name, const char* extension) {
  if (!ask_whole_log(name, extension, dos::sj("逐次抽出します"))) return 0;
  const FolderGuard guard;
  if (!guard.held()) return 0;
  list_area_clear();
  text_clear_rect(1, 25, 79, 25);
  palette_black();
  // An earlier unconditional run leaves this true.
  extract_unconditional = false;
  const LogExtraction scan = scan_log_haiku();
  // Restored before gather_scan, so the messages from here on appear in the standard palette,
  // whether or not anything was found.
  palette_standard();
  if (!gather_scan(scan)) return 0;
  text_locate(46, 11);
  text_spaces(26);
  text_printf_at(47, 11, dos::sj("%d 個の俳句を抽出しました"), scan.written);
  list_area_wait(13);
  return 0;
}

int extract_all_unconditional(const char* name, const char* extension) {
  if (!ask_whole_log(name, extension, dos::sj("無条件で抽出します"))) return 0;
  const FolderGuard guard;
  if (!guard.held()) return 0;
  list_area_clear();
  text_clear_rect(1, 25, 79, 25);
  extract_unconditional = true;
  write_at(47, 11, dos::sj("俳句らしきものを抽出中！"));
  const LogExtraction scan = scan_log_haiku();
  list_area_clear();
  if (!gather_scan(scan)) return 0;
  // The result takes two lines here, so both rows are blanked and the wait moves down to row 15.
  for (int row : {11, 13}) {
    text_locate(46, row);
    text_spaces(26);
  }
  text_printf_at(47, 11, dos::sj("%d 個の俳句らしきものを"), scan.written);
  write_at(47, 13, dos::sj("抽出しました"));
  list_area_wait(15);
  return 0;
}
