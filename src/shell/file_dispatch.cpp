/*
 * Opens the chosen file and routes it by extension: .HIK leads to the collection menu, while .EXE,
 * .COM and .LZH are refused. Other files go to the plain viewer, and its result 2 leads on to the
 * log menu. The open file is handed on by reference, and the log menu closes it whichever item is
 * picked.
 */
#include "shell/file_dispatch.h"

#include <cstring>
#include <string>

#include "console/band_menu.h"
#include "console/list_area.h"
#include "logs/log_parser.h"
#include "pictures/picture_browser.h"
#include "platform/dos/codepage.h"
#include "platform/dos/file.h"
#include "platform/dos/utf8_as_shift_jis.h"
#include "reading/gathering_notice.h"
#include "reading/message_viewer.h"
#include "reading/parse_wait.h"
#include "reading/plain_viewer.h"
#include "reading/whole_log_extraction.h"
#include "run_state/path_split.h"
#include "run_state/run_paths.h"
#include "tools/delete_haiku.h"
#include "tools/shuffle_file.h"
#include "vertical/vertical_export.h"
#include "vertical/vertical_viewer.h"

namespace {

bool refused_extension(const char* extension) {
  return std::strcmp(extension, ".EXE") == 0 || std::strcmp(extension, ".COM") == 0 ||
         std::strcmp(extension, ".LZH") == 0;
}

// The menu of a file holding log messages; every item ends with the log
// closed.
void log_menu(dos::File& log, const char* name, const char* extension) {
  const int selection = band_menu(50, 17, 69, 22,
                                  {dos::sj("  閲覧と部分抽出"), dos::sj("  全俳句逐次抽出"),
                                   dos::sj("  全句無条件抽出"), dos::sj("  中　　　　　止")});
  switch (selection) {
    case 1:
      log_parse(log);
      message_viewer(log);
      collect_extractions();
      log_release();
      log.close();
      break;
    case 2:
      // The extraction is given only the name and extension, not this open file, so the file is
      // closed before it starts.
      log.close();
      extract_all_sequential(name, extension);
      break;
    case 3:
      log.close();
      extract_all_unconditional(name, extension);
      break;
    // Item 4 and any result outside 1 to 3 end here, with nothing read.
    default:
      log.close();
      break;
  }
}

}  // namespace

void collection_menu(const char* name) {
  const std::string base = name;
  const int selection =
      band_menu(50, 15, 69, 22,
                {dos::sj("    縦  閲  覧"), dos::sj("    画像句閲覧"), dos::sj("    縦ﾌｧｲﾙ変換"),
                 dos::sj("    抽出句削除"), dos::sj("    ｶｷ混ぜﾌｧｲﾙ"), dos::sj("    中　　　止")});
  switch (selection) {
    case 1:
      vertical_viewer();
      break;
    case 2:
      picture_browser();
      break;
    case 3:
      export_vertical_text(base.c_str());
      break;
    case 4:
      delete_haiku_screen();
      break;
    case 5:
      shuffle_write(base.c_str());
      break;
    default:
      break;
  }
}

// Returns 1 on every path, failed opens and refusals included, so the result does not tell them
// apart.
int open_chosen_file() {
  char drive[kPathDriveSize];
  char directory[kPathDirectorySize];
  char name[kPathNameSize];
  char extension[kPathExtensionSize];
  // The extension keeps its dot and is cut to four characters: A.HTML gives ".HTM". The
  // comparisons below are case-sensitive.
  path_split(chosen_path.c_str(), drive, directory, name, extension);

  dos::File file;
  if (!file.open(chosen_path, "r")) {
    list_area_notice(dos::sj("FILE が OPEN できません "));
    return 1;
  }
  if (std::strcmp(extension, ".HIK") == 0) {
    file.close();
    collection_menu(name);
    return 1;
  }
  if (refused_extension(extension)) {
    file.close();
    list_area_notice(dos::sj("該当ﾌｧｲﾙではありません！"));
    return 1;
  }
  // A log captured as UTF-8 is read, by the viewers and by extraction alike,
  // as the Shift-JIS text it stands for, converted once while it is chosen.
  dos::Utf8AsShiftJis as_shift_jis(chosen_path);
  // The file was opened before the conversion, so a converted log is opened again under the same
  // path. The converter object lives until this function returns, which spans the viewers and the
  // extractions.
  if (as_shift_jis.converted() && !file.open(chosen_path, "r")) {
    list_area_notice(dos::sj("FILE が OPEN できません "));
    return 1;
  }
  if (plain_viewer(file) != 2) return 1;
  // The viewer has been given this same file, so the log menu must start again from its beginning.
  file.rewind();
  log_menu(file, name, extension);
  return 1;
}
