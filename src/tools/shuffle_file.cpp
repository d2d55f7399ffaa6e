#include "tools/shuffle_file.h"

#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "console/band_menu.h"
#include "console/colour_codes.h"
#include "console/folder_guard.h"
#include "console/list_area.h"
#include "console/text_screen.h"
#include "logs/collection_lines.h"
#include "platform/dos/codepage.h"
#include "platform/dos/file.h"
#include "platform/dos/services.h"
#include "platform/dos/work_file.h"
#include "platform/machine.h"
#include "run_state/run_paths.h"
#include "tools/shuffle_sort.h"

namespace {

enum Format : int { kNumberAndPen = 1, kNumberOnly = 2, kPenOnly = 3 };

constexpr size_t kKeyBytes = 6;
constexpr size_t kHaikuField = 54;
constexpr size_t kPenFieldStart = 67;
constexpr size_t kPenField = 10;

// Picture tags are no haiku of the meeting; page breaks are taken as they
// come.
bool is_shuffled_line(std::string_view line) {
  return !is_empty_collection_line(line) && !is_header_line(line) && !is_picture_tag_line(line);
}

// The entries of one call, each a block of the program's own heap.
class ShuffleTable {
 public:
  ShuffleTable() = default;
  ShuffleTable(const ShuffleTable&) = delete;
  ShuffleTable& operator=(const ShuffleTable&) = delete;
  ~ShuffleTable() {
    for (ShuffleEntry* entry : entries) pc98::machine().heap_free(entry);
  }

  // An entry for every haiku line; false when memory ran out first.
  bool read(dos::File& collection) {
    std::string line;
    for (;;) {
      const int64_t start = collection.tell();
      if (!read_collection_line(collection, line)) return true;
      if (!is_shuffled_line(line)) continue;
      void* block = pc98::machine().heap_alloc(sizeof(ShuffleEntry));
      if (!block) return false;
      auto* entry = new (block) ShuffleEntry{};
      line.copy(entry->key, kKeyBytes);
      entry->position = start;
      entries.push_back(entry);
    }
  }

  std::vector<ShuffleEntry*> entries;
};

// One line of the shuffled file for the collection line `line`.
std::string shuffled_line(std::string_view line, int format, size_t number) {
  if (line.ends_with('\n')) line.remove_suffix(1);
  const std::string_view haiku = line.substr(0, kHaikuField);
  const std::string_view pen =
      line.size() > kPenFieldStart ? line.substr(kPenFieldStart, kPenField) : std::string_view();
  char prefix[24];
  std::snprintf(prefix, sizeof prefix, "(%3zu) ", number);
  std::string out = format == kPenOnly ? dos::sj("　　　") : prefix;
  out += haiku;
  if (format != kNumberOnly) out += pen;
  out += '\n';
  return out;
}

// Every entry in the table's order, each line read again from the collection.
bool write_entries(dos::File& collection, const std::vector<ShuffleEntry*>& table, int format,
                   dos::File& out) {
  std::string line;
  for (size_t k = 0; k < table.size(); ++k) {
    collection.seek(table[k]->position, SEEK_SET);
    if (!read_collection_line(collection, line)) return false;
    const std::string text = shuffled_line(line, format, k + 1);
    if (out.write(text.data(), 1, text.size()) != text.size()) return false;
  }
  return true;
}

void show_result(const char* message, int colour) {
  list_area_clear();
  text_locate(46, 12);
  text_spaces(25);
  text_set_color(colour);
  text_puts_at(47, 12, message);
  list_area_wait(14);
  text_set_color(kColourNormal);
}

}  // namespace

int shuffle_write(const char* base_name) {
  const FolderGuard guard;
  if (!guard.held()) return 0;
  dos::File collection;
  if (!collection.open(chosen_path, "r")) {
    list_area_notice(dos::sj("句集ﾌｧｲﾙが読めません！"));
    return 0;
  }
  const int format = band_menu(50, 17, 69, 22,
                               {dos::sj("  番号と俳号付加"), dos::sj("  番号のみ　付加"),
                                dos::sj("  俳号のみ　付加"), dos::sj("  中　　　　　止")});
  if (format < kNumberAndPen || format > kPenOnly) return 0;

  ShuffleTable table;
  if (!table.read(collection)) {
    // A meeting list without some of the haiku would be no list at all.
    list_area_notice(dos::sj("メモリが不足しています"));
    return 0;
  }
  const bool read_whole = !collection.error();
  collection.rewind();
  if (read_whole && table.entries.empty()) return 0;

  const int shuffle_offset = dos::date_time().second / 10;
  shuffle_sort(table.entries, shuffle_offset);

  list_area_clear();
  text_locate(49, 12);
  text_spaces(20);
  text_puts_at(50, 12, dos::sj("かき混ぜﾌｧｲﾙへ出力中"));

  const std::string name = std::string(base_name) + ".MAL";
  dos::WorkFile work;
  bool done = read_whole && work.open(name);
  if (done) {
    const bool written = write_entries(collection, table.entries, format, work.file());
    done = work.commit(written && !collection.error());
  }
  collection.close();
  if (done)
    show_result(dos::sj("かき混ぜﾌｧｲﾙ出力完了！！"), kColourNormal);
  else
    show_result(dos::sj("かき混ぜﾌｧｲﾙが書けません！"), kColourMessage);
  return 0;
}
