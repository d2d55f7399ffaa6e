/*
 * Lists current_dir, directories before files, and lets the user choose a line or one of the three
 * commands on row 25. file_selector fills a DirList with two searches and hands it to
 * selection_loop, which turns keys into list moves, command changes or a choice. A choice of a
 * directory or file changes current_dir or chosen_path and returns non-zero, so the caller's next
 * call reads the disk again. Between calls current_dir may lack its trailing backslash;
 * file_selector adds it before a name is joined on. Waits for a key are filled with pictures.
 */
#include "shell/file_selector.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "console/colour_codes.h"
#include "console/keyboard.h"
#include "console/list_area.h"
#include "console/list_widget.h"
#include "console/text_screen.h"
#include "graphics/builtin_pictures.h"
#include "graphics/title_screen.h"
#include "platform/dos/codepage.h"
#include "platform/dos/dir_search.h"
#include "platform/dos/services.h"
#include "platform/machine.h"
#include "platform/sjis_cells.h"
#include "run_state/run_paths.h"
#include "shell/drive_change.h"
#include "shell/file_dispatch.h"
#include "shell/shell_keys.h"

namespace {

// One line of the list; the blocks come from the machine's memory budget.
struct DirEntry {
  char name[13];
  uint32_t size;  // as the search gives it: never negative
};

constexpr int kListColumn = kListAreaLeft;
constexpr int kListTop = kListAreaTop;
constexpr int kListBottom = kListAreaBottom;
constexpr int kBarRight = 72;
constexpr int kCommandRow = 25;
// The items stand 16 columns apart; selection_loop steps between them by adding or subtracting 16,
// so a moved or added item must keep that distance.
constexpr int kItemExit = 28;
constexpr int kItemDrive = 44;
constexpr int kItemFile = 60;
constexpr int kPictureMs = 300;  // how long each idle picture waits for a key
constexpr int kIdleWaits = 10;

// The listing of one call, as long as the directory. Slot 0 is a
// placeholder that is never shown, so entries count from 1.
struct DirList {
  DirEntry placeholder{};
  DirEntry empty_dot{".", 0};
  std::vector<DirEntry*> entries{&placeholder};
  int first_file = 1;

  DirList() = default;
  ~DirList() {
    // Slot 0 points at a member, and so does empty_dot when it is listed; neither came from
    // heap_alloc, so neither may reach heap_free.
    for (size_t i = 1; i < entries.size(); ++i)
      if (entries[i] != &empty_dot) pc98::machine().heap_free(entries[i]);
  }
  // A copy would free the same blocks a second time, and its slot 0 would still point into the
  // original.
  DirList(const DirList&) = delete;
  DirList& operator=(const DirList&) = delete;

  int count() const { return static_cast<int>(entries.size()) - 1; }
  const DirEntry& at(int i) const { return *entries[static_cast<size_t>(i)]; }

  // False when the entry cannot be allocated.
  bool add(const dos::FindData& found) {
    void* block = pc98::machine().heap_alloc(sizeof(DirEntry));
    if (!block) return false;
    auto* entry = new (block) DirEntry{};
    std::memcpy(entry->name, found.name, sizeof entry->name);
    // Ends the name even if the search filled all 13 bytes.
    entry->name[sizeof entry->name - 1] = '\0';
    entry->size = found.size;
    entries.push_back(entry);
    return true;
  }

  // Holds only while all directories are added before the first file: after three directories
  // first_file is 4, so entries 1 to 3 are directories.
  bool is_directory(int i) const { return i < first_file; }
};

enum class Taken { all, no_room, unreadable };

// Takes the entries of one search.
Taken take_entries(DirList& list, const std::string& pattern, uint8_t attributes, bool directories_only) {
  dos::FindData found;
  int rc = dos::find_first(pattern, attributes, found);
  for (; rc == 0; rc = dos::find_next(found)) {
    // A DOS search for directories returns ordinary files as well. Without this test they would be
    // listed twice, as the second search finds them again.
    if (directories_only && found.attr != dos::kAttrDirectory) continue;
    if (!list.add(found)) return Taken::no_room;
  }
  // Any other non-zero code counts as the normal end of the matches.
  return rc == dos::kFindReadFault ? Taken::unreadable : Taken::all;
}

// The drive the listed directory is on.
int listed_drive() {
  // Drives count from 1, so "C:\" gives 3. The cast keeps toupper defined for bytes above 127.
  if (current_dir.size() >= 2 && current_dir[1] == ':')
    return std::toupper(static_cast<unsigned char>(current_dir[0])) - 'A' + 1;
  return dos::current_drive();
}

// Byte position of the last backslash that is not the second byte of a
// two-byte character; npos when there is none.
size_t last_separator(const std::string& path) {
  size_t last = std::string::npos;
  // Steps by whole characters because a Shift-JIS second byte can be 5CH, the code of the
  // backslash, as in 表 (95H 5CH).
  for (size_t i = 0; i < path.size(); i += pc98::sjis_char_length(path, i))
    if (path[i] == '\\') last = i;
  return last;
}

bool ends_with_separator(const std::string& path) {
  // The empty test is needed: for an empty path size() - 1 wraps round to npos, which is also what
  // last_separator returns, and the comparison would be true.
  return !path.empty() && last_separator(path) == path.size() - 1;
}

void draw_line(const DirList& list, int i, int row) {
  const DirEntry& e = list.at(i);
  text_set_color(list.is_directory(i) ? kColourHeading : kColourNormal);
  text_locate(kListColumn, row);
  text_spaces(26);
  if (!list.is_directory(i)) {
    text_printf_at(kListColumn, row, "%-13s%9s byte", e.name, std::to_string(e.size).c_str());
  } else if (std::strcmp(e.name, ".") == 0) {
    text_puts_at(kListColumn, row, dos::sj("このﾃﾞｨﾚｸﾄﾘ"));
  } else if (std::strcmp(e.name, "..") == 0) {
    text_puts_at(kListColumn, row, dos::sj("親  ﾃﾞｨﾚｸﾄﾘ"));
  } else {
    text_printf_at(kListColumn, row, "<DIR> %s", e.name);
  }
}

void draw_list(const DirList& list, int from) {
  // Rows below the last entry are not touched, so a repaint of a shorter page needs the area
  // cleared first.
  for (int i = from, row = kListTop; i <= list.count() && row <= kListBottom; ++i, ++row)
    draw_line(list, i, row);
}

void draw_command_line() {
  text_set_color(kColourNormal);
  text_locate(1, kCommandRow);
  text_spaces(79);
  text_puts_at(kItemExit, kCommandRow, dos::sj("終　　　　了"));
  text_puts_at(kItemDrive, kCommandRow, dos::sj("ﾄﾞﾗｲﾌﾞの移動"));
  text_puts_at(kItemFile, kCommandRow, dos::sj("ファイル選択"));
}

void paint_item(int column, int code) {
  // Each label fills 12 cells, hence column + 11.
  text_paint_rect(column, kCommandRow, column + 11, kCommandRow, code);
}

void show_credits() {
  static const char* const kCredits[] = {
      "企　　画：VELDOR 句会",
      "作　　画：句会の有志",
      "制　　作：VELDOR",
      "協　　力：句会の皆さん",
  };
  text_set_color(kColourNormal);
  for (int i = 0; i < 4; ++i) text_puts_at(23, 19 + i, dos::sj(kCredits[i]));
}

bool selector_key(int key) {
  switch (key) {
    case 'Q': case 'q': case kKeyRight: case kKeyUp: case kKeyLeft: case kKeyDown:
    case kKeyRollUp: case kKeyRollDown: case kKeyReturn:
      return true;
    default:
      return false;
  }
}

// Waits one picture's time for a key of the selector's set; other keys are
// read and dropped. 0 when the time passed without one.
int wait_picture() {
  auto& m = pc98::machine();
  // The end is fixed once, so dropped keys do not lengthen the picture's time.
  const uint64_t end = m.monotonic_ms() + kPictureMs;
  for (;;) {
    const uint64_t now = m.monotonic_ms();
    if (now >= end) return 0;
    int key = key_wait(static_cast<int>(end - now));
    // key_wait may come back without a key before the end; the rest of the time is then waited
    // out.
    if (key == 0) {
      if (m.monotonic_ms() >= end) return 0;
      continue;
    }
    if (selector_key(key)) return key;
  }
}

// The poet dozes off until a key of the set other than Q/q arrives.
int idle_show() {
  for (;;) {
    draw_poet_dozing(75, 225);
    int key = wait_picture();
    if (key == 'Q' || key == 'q') continue;
    // The key that ends the show is returned, and selection_loop acts on it like any other.
    if (key) return key;
    draw_bubble(132, 278);
    key = wait_picture();
    if (key && key != 'Q' && key != 'q') return key;
  }
}

// Moves current_dir one directory up.
void leave_directory() {
  // Relies on file_selector having added the backslash. "A:\FOO\BAR\" becomes "A:\FOO\BAR", then
  // "A:\FOO"; "A:\FOO\" ends as "A:", which the next listing makes "A:\".
  if (!current_dir.empty()) current_dir.pop_back();  // the trailing backslash
  size_t cut = last_separator(current_dir);
  if (cut != std::string::npos) current_dir.erase(cut);
}

int selection_loop(DirList& list) {
  const ScreenKeys keys(kFileSelectorKeys);
  // The range starts at 1, so the placeholder in slot 0 cannot be selected.
  ListWidget entries({kListColumn, kListTop, kBarRight, kListBottom}, 1, list.count(), ListWidget::PageFrom::top,
                     [&](int entry, int row) { draw_line(list, entry, row); },
                     [&](int first) {
                       list_area_clear();
                       draw_list(list, first);
                     });
  int item = kItemFile;
  int idle_waits = 0;
  draw_command_line();

  for (;;) {
    paint_item(item, kColourBar);
    text_paint_rect(kListColumn, entries.row(), kBarRight, entries.row(), kColourBar);

    draw_poet(75, 225);
    int key = wait_picture();
    if (!key) {
      draw_poet_detail(101, 257);
      key = wait_picture();
    }
    if (key) idle_waits = 0;
    // A turn without a key lasts two pictures, about 600 ms. The count starts at 0 on entry, so
    // the eleventh such turn in a row starts the show; a key leaves it at 1, so after one the
    // tenth does.
    if (++idle_waits > kIdleWaits) {
      key = idle_show();
      idle_waits = 0;
    }

    const int chosen = entries.selected();
    // The bar is taken off before the key is handled, since a move changes entries.row() and the
    // old row would stay marked.
    text_paint_rect(kListColumn, entries.row(), kBarRight, entries.row(),
                    list.is_directory(chosen) ? kColourHeading : kColourNormal);

    if (key == 'Q' || key == 'q') {
      show_credits();
    } else if (key == kKeyLeft) {
      paint_item(item, kColourNormal);
      // Wraps round: left from 28 goes to 60, and right from 60 to 28.
      item = item == kItemExit ? kItemFile : item - 16;
    } else if (key == kKeyRight) {
      paint_item(item, kColourNormal);
      item = item == kItemFile ? kItemExit : item + 16;
    } else if (item == kItemFile && key == kKeyDown) {
      entries.down();
    } else if (item == kItemFile && key == kKeyUp) {
      entries.up();
    } else if (item == kItemFile && key == kKeyRollUp) {
      entries.roll_up();
    } else if (item == kItemFile && key == kKeyRollDown) {
      entries.roll_down();
    } else if (key == kKeyReturn) {
      if (item == kItemExit) return 0;
      if (item == kItemDrive) {
        drive_change();
        list_area_clear();
        return 1;
      }
      const char* name = list.at(chosen).name;
      if (list.is_directory(chosen)) {
        list_area_clear();
        // "." leaves current_dir as it is, so choosing it just lists the directory again. Other
        // names are joined without a backslash.
        if (std::strcmp(name, "..") == 0) leave_directory();
        else if (std::strcmp(name, ".") != 0) current_dir += name;
        // Entries count from 1, so this is never the 0 that ends the program.
        return chosen;
      }
      text_set_color(kColourNormal);
      chosen_path = current_dir + name;
      open_chosen_file();
      title_screen();
      text_set_color(kColourNormal);
      return 1;
    }
  }
}

}  // namespace

int file_selector() {
  text_set_color(kColourNormal);
  if (!current_dir.empty() && !ends_with_separator(current_dir)) current_dir += '\\';
  const std::string pattern = current_dir + "*.*";

  DirList list;
  Taken taken = take_entries(list, pattern, dos::kAttrDirectory, true);
  // Must be set between the two searches, when the list holds directories alone.
  list.first_file = list.count() + 1;
  // After a failed or cut short first search the files are not looked for. When memory runs out,
  // the entries taken so far are shown without a message.
  if (taken == Taken::all) taken = take_entries(list, pattern, 0, false);
  // A medium that fails to be read is told as one not ready, by its own
  // letter; what could be read is listed.
  if (taken == Taken::unreadable) {
    show_drive_not_ready(listed_drive());
    list_area_clear();
  }
  text_set_color(kColourHeading);
  draw_list(list, 1);

  // selection_loop reads the selected entry on every turn, so the list must not be empty.
  if (list.count() == 0) {
    list.entries.push_back(&list.empty_dot);
    list.first_file = 1;
    text_puts_at(kListColumn, kListTop, dos::sj("ファイルがありません"));
  }
  return selection_loop(list);
}
