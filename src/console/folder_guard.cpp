/*
 * Takes a folder's lock in the FolderGuard constructor, asking the user after each busy result
 * whether to try again. Once the lock is taken, tell_recovery reports what an interrupted change
 * left behind before the screen goes on. Both dialogs borrow the list area and put its cells back,
 * so the calling screen need not redraw it.
 */
#include "console/folder_guard.h"

#include <cstdint>
#include <string>
#include <vector>

#include "console/band_menu.h"
#include "console/colour_codes.h"
#include "console/keyboard.h"
#include "console/list_area.h"
#include "console/screen_keys.h"
#include "console/text_blocks.h"
#include "console/text_screen.h"
#include "platform/dos/codepage.h"

namespace {

constexpr int kAreaWidth = kListAreaRight - kListAreaLeft + 1;
constexpr int kAreaHeight = kListAreaBottom - kListAreaTop + 1;
constexpr size_t kHostCells = 20;

// The list area as it was, put back when the guard's dialog is done.
class SavedArea {
 public:
  // Two 16-bit words for each cell: 28 columns by 19 rows need 1064 words.
  SavedArea() : cells_(static_cast<size_t>(kAreaWidth * kAreaHeight * 2)) {
    text_save_rect(kListAreaLeft, kListAreaTop, kListAreaRight, kListAreaBottom, cells_.data());
  }
  ~SavedArea() { text_restore_rect(kListAreaLeft, kListAreaTop, kListAreaRight, kListAreaBottom, cells_.data()); }
  // A copy would write the saved cells back a second time, over whatever had been drawn since.
  SavedArea(const SavedArea&) = delete;
  SavedArea& operator=(const SavedArea&) = delete;

 private:
  std::vector<uint16_t> cells_;
};

void write_line(int row, const std::string& text) {
  text_locate(kListAreaTextColumn, row);
  text_puts(text.c_str());
}

// A host name as the list area can show it: printable ASCII, cut to fit.
std::string shown_host(const std::string& host) {
  // Works byte by byte, so a space and each byte of a multibyte character become a question mark
  // too: "my host" shows as "my?host".
  std::string shown;
  for (char c : host) shown += c > 0x20 && c < 0x7F ? c : '?';
  return shown.substr(0, kHostCells);
}

// Another VELDOR holds the lock: true to try again.
bool ask_again(const dos::LockHolder& holder) {
  // Must come before the clear, which would otherwise be what is saved; its destructor runs after
  // band_menu has closed its window.
  const SavedArea saved;
  text_set_color(kColourMessage);
  list_area_clear();
  write_line(6, dos::sj("別の VELDOR がこのﾌｫﾙﾀﾞで"));
  write_line(7, dos::sj("作業中です"));
  write_line(9, dos::sj("ﾎｽﾄ  ") + (holder.host.empty() ? std::string("?") : shown_host(holder.host)));
  write_line(10, dos::sj("ﾌﾟﾛｾｽ ") + (holder.pid > 0 ? std::to_string(holder.pid) : std::string("?")));
  write_line(12, dos::sj("終わるのを待って再試行"));
  write_line(13, dos::sj("するか、中止してください"));
  text_set_color(kColourNormal);
  // Item 2 and the 0 of a window that did not open both count as giving up, so a failing dialog
  // cannot keep the retry loop going.
  return band_menu(50, 17, 69, 20, {dos::sj("      再試行  "), dos::sj("      中　止  ")}) == 1;
}

}  // namespace

void tell_recovery(const dos::FolderLock& lock) {
  if (lock.kept_aside().empty() && !lock.recovery_failed()) return;
  std::vector<std::string> lines = {dos::sj("前回中断した書き換えを")};
  if (lock.recovery_failed()) {
    lines.push_back(dos::sj("最後まで行えません"));
  } else {
    lines.push_back(dos::sj("終えました。残したﾌｧｲﾙ："));
    // Ten names at most keep the notice inside the area: twelve lines fill rows 6 to 17 and the
    // key prompt lands on row 19, above the bottom row 22.
    for (size_t i = 0; i < lock.kept_aside().size() && i < 10; ++i) lines.push_back(" " + lock.kept_aside()[i]);
  }
  list_area_notice(lines, 6, AfterNotice::restore);
}

FolderGuard::FolderGuard(std::string_view dos_dir) {
  for (;;) {
    switch (lock_.take(dos_dir)) {
      case dos::FolderLock::State::taken:
        tell_recovery(lock_);
        go_on_ = true;
        return;
      case dos::FolderLock::State::unavailable:
        go_on_ = true;
        return;
      case dos::FolderLock::State::busy:
        // go_on_ is still false here, so held() tells the screen to leave the action.
        if (!ask_again(lock_.holder())) return;
        break;
    }
  }
}
