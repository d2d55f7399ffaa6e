#include "tools/shuffle_file.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>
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

// What the shuffled file takes of each haiku line, kept as the lines are
// read so that writing reads nothing again: bytes 0-53 and 67-76 of the
// line without its line feed, after a byte that tells how long the line
// was (up to 77). Host memory in large chunks, none of the program's heap:
// that holds the table's entries alone.
class LineTexts {
 public:
  struct Fields {
    std::string_view haiku, pen;
  };

  // Where the line's text is kept.
  int64_t keep(std::string_view line) {
    if (line.ends_with('\n')) line.remove_suffix(1);
    const size_t length = std::min(line.size(), kPenFieldStart + kPenField);
    if (chunks_.empty() || kChunkBytes - used_ < kMostKept) {
      chunks_.push_back(std::make_unique_for_overwrite<char[]>(kChunkBytes));
      used_ = 0;
    }
    const size_t place = (chunks_.size() - 1) * kChunkBytes + used_;
    char* p = chunks_.back().get() + used_;
    *p++ = static_cast<char>(length);
    const size_t haiku = std::min(length, kHaikuField);
    p = std::copy_n(line.data(), haiku, p);
    if (length > kPenFieldStart) p = std::copy_n(line.data() + kPenFieldStart, length - kPenFieldStart, p);
    used_ = static_cast<size_t>(p - chunks_.back().get());
    return static_cast<int64_t>(place);
  }

  // The haiku field and the pen name of the line kept at `place`, as a
  // substr of the line would give them.
  Fields fields(int64_t place) const {
    const auto at = static_cast<size_t>(place);
    const char* p = chunks_[at / kChunkBytes].get() + at % kChunkBytes;
    const auto length = static_cast<unsigned char>(*p++);
    const size_t haiku = std::min<size_t>(length, kHaikuField);
    const size_t pen = length > kPenFieldStart ? length - kPenFieldStart : 0;
    return {{p, haiku}, {p + haiku, pen}};
  }

  // Asks for the line kept at `place` ahead of its use.
  void prefetch(int64_t place) const {
    const auto at = static_cast<size_t>(place);
    const char* p = chunks_[at / kChunkBytes].get() + at % kChunkBytes;
    __builtin_prefetch(p);
    __builtin_prefetch(p + kMostKept - 1);
  }

 private:
  static constexpr size_t kChunkBytes = size_t{1} << 20;
  static constexpr size_t kMostKept = 1 + kHaikuField + kPenField;
  std::vector<std::unique_ptr<char[]>> chunks_;
  size_t used_ = 0;
};

// The entries of one call, in blocks of the program's own heap. The heap
// is charged for each entry as if it were a block of its own: most come
// kEntriesPerBlock to a block, and once a block no longer fits, one to a
// block, so memory runs out at the same entry; the last shared block is
// cut down to the entries it holds.
class ShuffleTable {
 public:
  ShuffleTable() = default;
  ShuffleTable(const ShuffleTable&) = delete;
  ShuffleTable& operator=(const ShuffleTable&) = delete;
  ~ShuffleTable() {
    for (const Block& block : blocks_) pc98::machine().heap_free(block.entries);
  }

  // An entry for every haiku line, its text kept in `texts`; false when
  // memory ran out first.
  bool read(dos::File& collection, LineTexts& texts) {
    std::string line;
    while (read_collection_line(collection, line)) {
      if (!is_shuffled_line(line)) continue;
      ShuffleEntry* entry = new_entry();
      if (!entry) return false;
      line.copy(entry->key, kKeyBytes);
      entry->position = texts.keep(line);
    }
    if (!fit_last_block()) return false;
    size_t count = 0;
    for (const Block& block : blocks_) count += block.used;
    entries.reserve(count);
    for (const Block& block : blocks_)
      for (size_t i = 0; i < block.used; ++i) entries.push_back(block.entries + i);
    return true;
  }

  std::vector<ShuffleEntry*> entries;

 private:
  static constexpr size_t kEntriesPerBlock = 4096;

  struct Block {
    ShuffleEntry* entries;
    size_t used, capacity;
  };

  ShuffleEntry* new_entry() {
    if (blocks_.empty() || blocks_.back().used == blocks_.back().capacity) {
      size_t capacity = single_ ? 1 : kEntriesPerBlock;
      void* block = pc98::machine().heap_alloc(capacity * sizeof(ShuffleEntry));
      if (!block && !single_) {
        single_ = true;
        capacity = 1;
        block = pc98::machine().heap_alloc(sizeof(ShuffleEntry));
      }
      if (!block) return nullptr;
      blocks_.push_back({static_cast<ShuffleEntry*>(block), 0, capacity});
    }
    Block& last = blocks_.back();
    return new (last.entries + last.used++) ShuffleEntry{};
  }

  // Freed first, the smaller block always fits where the larger was.
  bool fit_last_block() {
    if (blocks_.empty() || blocks_.back().used == blocks_.back().capacity) return true;
    Block& last = blocks_.back();
    const std::vector<ShuffleEntry> kept(last.entries, last.entries + last.used);
    pc98::machine().heap_free(last.entries);
    void* block = pc98::machine().heap_alloc(kept.size() * sizeof(ShuffleEntry));
    if (!block) {
      blocks_.pop_back();
      return false;
    }
    last.entries = static_cast<ShuffleEntry*>(block);
    last.capacity = kept.size();
    for (size_t i = 0; i < kept.size(); ++i) new (last.entries + i) ShuffleEntry(kept[i]);
    return true;
  }

  std::vector<Block> blocks_;
  bool single_ = false;
};

// Every entry in the table's order, from the texts kept.
bool write_entries(const LineTexts& texts, const std::vector<ShuffleEntry*>& table, int format,
                   dos::File& out) {
  const std::string_view indent = dos::sj("　　　");
  std::string text;
  // In shuffled order each line is an entry and a text anywhere in memory:
  // both asked for some lines ahead, so that the reads overlap instead of
  // waiting one after the other.
  constexpr size_t kAhead = 16;
  for (size_t k = 0; k < table.size(); ++k) {
    if (k + 2 * kAhead < table.size()) __builtin_prefetch(table[k + 2 * kAhead]);
    if (k + kAhead < table.size()) texts.prefetch(table[k + kAhead]->position);
    const LineTexts::Fields fields = texts.fields(table[k]->position);
    text.clear();
    if (format == kPenOnly) {
      text += indent;
    } else {
      char number[24];
      const size_t digits = static_cast<size_t>(std::to_chars(number, number + sizeof number, k + 1).ptr - number);
      text += '(';
      if (digits < 3) text.append(3 - digits, ' ');
      text.append(number, digits);
      text += ") ";
    }
    text += fields.haiku;
    if (format != kNumberOnly) text += fields.pen;
    text += '\n';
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

  LineTexts texts;
  ShuffleTable table;
  if (!table.read(collection, texts)) {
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
    const bool written = write_entries(texts, table.entries, format, work.file());
    done = work.commit(written && !collection.error());
  }
  collection.close();
  if (done)
    show_result(dos::sj("かき混ぜﾌｧｲﾙ出力完了！！"), kColourNormal);
  else
    show_result(dos::sj("かき混ぜﾌｧｲﾙが書けません！"), kColourMessage);
  return 0;
}
