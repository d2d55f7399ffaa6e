#include "shell/drive_change.h"

#include <cstdint>
#include <string>

#include "console/keyboard.h"
#include "console/text_screen.h"
#include "console/window.h"
#include "platform/dos/codepage.h"
#include "platform/dos/services.h"
#include "run_state/run_paths.h"

namespace {

constexpr int kMaxDrives = 15;  // A: to O:
constexpr int kDriveNotReady = 2;

}  // namespace

void drive_change() {
  int16_t selection = 1;
  // Selecting the current drive again only asks for the number of letters.
  int count = dos::select_drive(dos::current_drive());
  if (count > kMaxDrives) count = kMaxDrives;

  Window win;
  if (!dialog_window_open(&win, 68, 3, 73, count + 4, kWindowBand, 0x27, 0x22)) return;
  text_set_color(0x27);
  for (int i = 1; i <= count; ++i) window_printf_at(&win, 2, i, "%c:", 'A' + i - 1);
  menu_select(&selection, count, 69, 72, 4, 1, 0x27, 0x26);
  window_close(&win);

  if (drive_not_ready(selection) == 0) {
    current_dir = std::string(1, static_cast<char>('A' + selection - 1)) + ":\\";
    text_set_color(7);
  } else {
    show_drive_not_ready(selection);
  }
}

// The machine answers the free-space query of a drive without a medium
// with "not ready"; no error handler is needed to hear it.
int drive_not_ready(int drive) { return dos::disk_free(drive) == kDriveNotReady ? 1 : 0; }

void show_drive_not_ready(int drive) {
  text_set_color(6);
  text_clear_rect(46, 4, 73, 22);
  text_printf_at(47, 11, "%s%c%s", dos::sj("ドライブ  "), 'A' + drive - 1, dos::sj(" が準備されて"));
  text_printf_at(47, 12, "%s", dos::sj("いません！"));
  text_printf_at(47, 14, "%s", dos::sj("何かキーを押してください"));
  read_key();
  text_set_color(7);
}
