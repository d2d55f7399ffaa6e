#include "shell/drive_change.h"

#include <string>
#include <vector>

#include "console/band_menu.h"
#include "console/list_area.h"
#include "platform/dos/codepage.h"
#include "platform/dos/services.h"
#include "run_state/run_paths.h"

namespace {

constexpr int kMaxDrives = 15;  // A: to O:
constexpr int kDriveNotReady = 2;

std::string drive_letter(int drive) { return std::string(1, static_cast<char>('A' + drive - 1)); }

}  // namespace

void drive_change() {
  // Selecting the current drive again only asks for the number of letters.
  int count = dos::select_drive(dos::current_drive());
  if (count > kMaxDrives) count = kMaxDrives;

  std::vector<std::string> letters;
  for (int i = 1; i <= count; ++i) letters.push_back(drive_letter(i) + ":");
  const int selection = band_menu(68, 3, 73, count + 4, letters, 2);
  if (selection == 0) return;

  if (drive_not_ready(selection) == 0)
    current_dir = drive_letter(selection) + ":\\";
  else
    show_drive_not_ready(selection);
}

// The machine answers the free-space query of a drive without a medium
// with "not ready"; no error handler is needed to hear it.
int drive_not_ready(int drive) { return dos::disk_free(drive) == kDriveNotReady ? 1 : 0; }

void show_drive_not_ready(int drive) {
  const std::string first = dos::sj("ドライブ  ") + drive_letter(drive) + dos::sj(" が準備されて");
  list_area_notice({first.c_str(), dos::sj("いません！")}, 11);
}
