#include "shell/file_dispatch.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "console/keyboard.h"
#include "console/text_screen.h"
#include "console/window.h"
#include "logs/collection_files.h"
#include "logs/haiku_extraction.h"
#include "logs/log_parser.h"
#include "logs/plain_viewer.h"
#include "platform/dos/codepage.h"
#include "platform/dos/file.h"
#include "run_state/path_split.h"
#include "run_state/run_paths.h"

namespace {

void clear_list_area() { text_clear_rect(46, 4, 73, 22); }

// A message in the list area at row 12 with the key prompt below it.
void dispatch_message(const char* text, bool blank_first) {
  text_set_color(6);
  clear_list_area();
  if (blank_first) {
    text_locate(46, 12);
    text_spaces(24);
  }
  text_printf_at(47, 12, "%s", text);
  text_printf_at(47, 14, "%s", dos::sj("何かキーを押してください"));
}

bool refused_extension(const char* extension) {
  return std::strcmp(extension, ".EXE") == 0 || std::strcmp(extension, ".COM") == 0 ||
         std::strcmp(extension, ".LZH") == 0;
}

// The menu of a file holding log messages; every item ends with the log
// closed.
void log_menu(dos::File& log, const char* name, const char* extension) {
  static const char* const kItems[] = {
      "  閲覧と部分抽出",
      "  全俳句逐次抽出",
      "  全句無条件抽出",
      "  中　　　　　止",
  };
  int16_t selection = 1;
  Window win;
  if (!dialog_window_open(&win, 50, 17, 69, 22, kWindowBand, 0x27, 0x22)) {
    log.close();
    return;
  }
  text_set_color(0x27);
  for (int i = 0; i < 4; ++i) window_puts_at(&win, 1, i + 1, dos::sj(kItems[i]));
  menu_select(&selection, 4, 51, 68, 18, 1, 0x27, 0x26);
  window_close(&win);
  text_set_color(7);

  switch (selection) {
    case 1:
      log_parse(log);
      collect_extractions();
      log_release();
      log.close();
      break;
    case 2:
      log.close();
      extract_all_sequential(name, extension);
      break;
    case 3:
      log.close();
      extract_all_unconditional(name, extension);
      break;
    default:
      log.close();
      break;
  }
}

}  // namespace

void collection_menu([[maybe_unused]] const char* name) {
  static const char* const kItems[] = {
      "    縦  閲  覧",
      "    画像句閲覧",
      "    縦ﾌｧｲﾙ変換",
      "    抽出句削除",
      "    ｶｷ混ぜﾌｧｲﾙ",
      "    中　　　止",
  };
  int16_t selection = 1;
  Window win;
  if (!dialog_window_open(&win, 50, 15, 69, 22, kWindowBand, 0x27, 0x22)) return;
  text_set_color(0x27);
  for (int i = 0; i < 6; ++i) window_puts_at(&win, 1, i + 1, dos::sj(kItems[i]));
  menu_select(&selection, 6, 51, 68, 16, 1, 0x27, 0x26);
  window_close(&win);
  text_set_color(7);
}

int open_chosen_file() {
  char drive[kPathDriveSize];
  char directory[kPathDirectorySize];
  char name[kPathNameSize];
  char extension[kPathExtensionSize];
  path_split(chosen_path.c_str(), drive, directory, name, extension);

  dos::File file;
  if (!file.open(chosen_path, "r")) {
    dispatch_message(dos::sj("FILE が OPEN できません "), true);
    text_set_color(7);
    read_key();
    clear_list_area();
    return 1;
  }
  if (std::strcmp(extension, ".HIK") == 0) {
    file.close();
    collection_menu(name);
    return 1;
  }
  if (refused_extension(extension)) {
    dispatch_message(dos::sj("該当ﾌｧｲﾙではありません！"), false);
    text_set_color(7);
    file.close();
    read_key();
    clear_list_area();
    return 1;
  }
  if (plain_viewer(file) != 2) return 1;
  file.rewind();
  log_menu(file, name, extension);
  return 1;
}
