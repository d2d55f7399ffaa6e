// Shift-JIS output at the screen cursor, straight into text VRAM.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "console/screen_cursor.h"
#include "console/text_screen.h"
#include "platform/machine.h"
#include "platform/sjis_cells.h"

ScreenCursor screen_cursor;

namespace {

constexpr int kTabWidth = 8;

char format_text[kFormatBufferSize];

// The left cell of a two-byte character by table rather than by the
// arithmetic of sjis_cells, whose branches a row of mixed text keeps
// guessing wrong: the low byte is the JIS row, from the lead byte plus one
// carry of the second byte; the high byte comes from the second byte
// alone. A second byte that is no trail byte makes the geta mark. The
// right cell is the left one with bit 15 set.
constexpr std::array<uint8_t, 256> kLeadRow = [] {
  std::array<uint8_t, 256> rows{};
  for (int b = 0; b < 256; ++b)
    if (pc98::is_sjis_lead(static_cast<uint8_t>(b)))
      rows[static_cast<size_t>(b)] =
          static_cast<uint8_t>(pc98::sjis_cells(static_cast<uint8_t>(b), 0x40).left);
  return rows;
}();
struct SecondByte {
  uint16_t high;  // the left cell's high byte, in place
  uint8_t carry;  // added to the lead byte's row
  bool trail;
};
constexpr std::array<SecondByte, 256> kSecondByte = [] {
  std::array<SecondByte, 256> seconds{};
  const auto row_of = [](uint8_t b) { return static_cast<uint8_t>(pc98::sjis_cells(0x81, b).left); };
  for (int b = 0; b < 256; ++b) {
    const auto second = static_cast<uint8_t>(b);
    const uint16_t left = pc98::sjis_cells(0x81, second).left;
    seconds[static_cast<size_t>(b)] = {static_cast<uint16_t>(left & 0xFF00),
                                       static_cast<uint8_t>(row_of(second) - row_of(0x40)),
                                       pc98::is_sjis_trail(second)};
  }
  return seconds;
}();
constexpr uint16_t kGetaLeft = pc98::jis_cells(pc98::kGetaMarkJis).left;
static_assert(pc98::jis_cells(pc98::kGetaMarkJis).right == (kGetaLeft | 0x8000));

inline uint16_t left_cell(uint8_t lead, uint8_t second) {
  const SecondByte& s = kSecondByte[second];
  const auto cell = static_cast<uint16_t>(static_cast<uint8_t>(kLeadRow[lead] + s.carry) | s.high);
  return s.trail ? cell : kGetaLeft;
}

// Every cell of [first, last) gets the attribute, four at a time.
void fill_attributes(uint16_t* first, uint16_t* last, uint16_t attr) {
  const uint64_t four = attr * 0x0001000100010001ULL;
  for (; last - first >= 4; first += 4) std::memcpy(first, &four, sizeof four);
  for (; first < last; ++first) *first = attr;
}

uint16_t current_attr() { return static_cast<uint16_t>(current_region.attribute & 0xFF); }

void recompute_offset() {
  screen_cursor.offset = static_cast<int16_t>(screen_cursor.row * 160 + screen_cursor.column * 2);
}

void write_cell(uint16_t ch) {
  auto& text = pc98::machine().text;
  recompute_offset();
  text.char_at(screen_cursor.offset) = ch;
  text.attr_at(screen_cursor.offset) = current_attr();
  ++screen_cursor.column;
}

void scroll_screen_up() {
  auto& text = pc98::machine().text;
  const int last = text_rows - 1;
  for (int cell = 0; cell < last * 80; ++cell) {
    text.chars[static_cast<size_t>(cell)] = text.chars[static_cast<size_t>(cell + 80)];
    text.attrs[static_cast<size_t>(cell)] = text.attrs[static_cast<size_t>(cell + 80)];
  }
  for (int cell = last * 80; cell < (last + 1) * 80; ++cell) {
    text.chars[static_cast<size_t>(cell)] = 0x0020;
    text.attrs[static_cast<size_t>(cell)] = current_attr();
  }
  screen_cursor.pending_scroll = false;
  screen_cursor.column = 0;
  screen_cursor.row = static_cast<int16_t>(last);
}

void sync_hardware_cursor() {
  auto& m = pc98::machine();
  recompute_offset();
  m.crt_set_cursor(static_cast<uint16_t>(screen_cursor.offset));
  m.work.con_cursor_column = static_cast<uint8_t>(screen_cursor.column);
  m.work.con_cursor_row = static_cast<uint8_t>(screen_cursor.row);
}

void put_byte(uint8_t b) {
  ScreenCursor& c = screen_cursor;
  const int last = text_rows - 1;
  if (c.lead) {
    if (c.pending_scroll) scroll_screen_up();
    if (c.column == 79) {
      if (c.row < last) {
        c.column = 0;
        ++c.row;
      } else {
        scroll_screen_up();
      }
    }
    const pc98::CellPair pair = pc98::sjis_cells(c.lead, b);
    write_cell(pair.left);
    write_cell(pair.right);
    c.lead = 0;
  } else if (pc98::is_sjis_lead(b)) {
    c.lead = b;
  } else {
    // Cursor up and right as output change nothing, not even a pending scroll.
    if (b == 0x0B || b == 0x0C) return;
    if (c.pending_scroll) scroll_screen_up();
    // 0x07 is drawn as its glyph like the other control codes: what is
    // written here is often a file's text, and a file must not ring the
    // bell. The program's own beeps go through the DOS console.
    switch (b) {
      case 0x09:
        for (int n = kTabWidth - c.column % kTabWidth; n > 0; --n) put_byte(0x20);
        break;
      case 0x0D:
        c.column = 0;
        break;
      case 0x0A:
        if (c.row < last) {
          c.column = 0;
          ++c.row;
        } else {
          scroll_screen_up();
        }
        break;
      case 0x08:
        if (c.column > 0) --c.column;
        break;
      default:
        write_cell(b);
        break;
    }
  }
  if (c.column >= 80) {
    if (c.row < last) {
      c.column = 0;
      ++c.row;
    } else {
      c.column = 79;
      c.pending_scroll = true;
    }
  }
  recompute_offset();
}

// put_byte for each of at most n bytes of s, up to a zero byte. Runs of
// plain characters that stay on the row are written here directly: what
// put_byte would do for them, with the cursor's column kept in hand rather
// than read back after every cell (a cell store may alias it), and the
// run's attributes stored in one go after its characters.
void put_bytes(const char* s, size_t n) {
  ScreenCursor& c = screen_cursor;
  auto& text = pc98::machine().text;
  const uint16_t attr = current_attr();
  const auto at = [s](size_t k) { return static_cast<uint8_t>(s[k]); };
  const size_t len = n == SIZE_MAX ? std::strlen(s) : ::strnlen(s, n);
  size_t i = 0;
  while (i < len) {
    if (c.lead == 0 && !c.pending_scroll) {
      const size_t row = static_cast<size_t>(c.row) * 80;
      uint16_t* chars = text.chars.data() + row;
      const int start = c.column;
      int column = start;
      while (i < len) {
        const uint8_t b = at(i);
        if (!pc98::is_sjis_lead(b)) {
          if (b < 0x20 || column >= 79) break;
          chars[column] = b;
          ++column;
          ++i;
        } else {
          if (column >= 78 || i + 1 >= len) break;
          const uint16_t left = left_cell(b, at(i + 1));
          chars[column] = left;
          chars[column + 1] = static_cast<uint16_t>(left | 0x8000);
          column += 2;
          i += 2;
        }
      }
      fill_attributes(text.attrs.data() + row + start, text.attrs.data() + row + column, attr);
      c.column = static_cast<int16_t>(column);
      if (i >= len) break;
    }
    put_byte(at(i));
    ++i;
  }
  recompute_offset();
}

}  // namespace

void screen_cursor_home() {
  screen_cursor = ScreenCursor{};
}

int format_to_buffer(const char* format, va_list args) {
  int n = std::vsnprintf(format_text, sizeof format_text, format, args);
  if (n < 0) {
    format_text[0] = '\0';
    return 0;
  }
  return n < kFormatBufferSize ? n : kFormatBufferSize - 1;
}

const char* format_buffer() { return format_text; }

void text_locate(int x, int y) {
  if (x < 1) x = 1;
  if (x > 80) x = 80;
  if (y < 1) y = 1;
  if (y > text_rows) y = text_rows;
  screen_cursor.column = static_cast<int16_t>(x - 1);
  screen_cursor.row = static_cast<int16_t>(y - 1);
  screen_cursor.pending_scroll = false;
  sync_hardware_cursor();
}

void text_putc(int c) {
  put_byte(static_cast<uint8_t>(c));
  sync_hardware_cursor();
}

void text_puts(const char* s) {
  pc98::machine().tick();
  put_bytes(s, SIZE_MAX);
  sync_hardware_cursor();
}

void text_puts_at(int x, int y, const char* s) {
  text_locate(x, y);
  text_puts(s);
}

void text_putn_at(int x, int y, const char* s, int n) {
  text_locate(x, y);
  pc98::machine().tick();
  put_bytes(s, n > 0 ? static_cast<size_t>(n) : 0);
  sync_hardware_cursor();
}

int text_printf_at(int x, int y, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = format_to_buffer(format, args);
  va_end(args);
  text_locate(x, y);
  text_puts(format_text);
  return n;
}

void text_spaces(int n) {
  if (n <= 0) return;
  // The same cells as a space at a time, in runs.
  char spaces[80];
  std::memset(spaces, ' ', sizeof spaces);
  for (; n > 0; n -= static_cast<int>(sizeof spaces))
    put_bytes(spaces, n < static_cast<int>(sizeof spaces) ? static_cast<size_t>(n) : sizeof spaces);
  sync_hardware_cursor();
}
