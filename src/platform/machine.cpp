/*
 * Holds the state of a PC-98 and the calls that change it: graphic planes, text cells, palette,
 * key queue, clock and a capped heap. Console and port writes change that state at once, and apart
 * from the bell they do not involve the front end. The front end gets control when a keyboard call
 * finds the queue empty, or from tick() during long work. Once the virtual clock is on, time moves
 * only through advance_clock(). One global instance serves all callers of machine().
 */
#include "platform/machine.h"

#include "platform/sjis_cells.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace pc98 {

namespace {

std::unique_ptr<Machine> g_machine;

DateTime from_tm(const std::tm& tm, int hundredths) {
  DateTime d;
  d.year = tm.tm_year + 1900;
  d.month = tm.tm_mon + 1;
  d.day = tm.tm_mday;
  d.hour = tm.tm_hour;
  d.minute = tm.tm_min;
  d.second = tm.tm_sec;
  d.hundredths = hundredths;
  return d;
}

// Time of day from a calendar date plus elapsed milliseconds.
DateTime add_ms(const DateTime& start, uint64_t ms) {
  std::tm tm{};
  tm.tm_year = start.year - 1900;
  tm.tm_mon = start.month - 1;
  tm.tm_mday = start.day;
  tm.tm_hour = start.hour;
  tm.tm_min = start.minute;
  tm.tm_sec = start.second;
  // timegm and gmtime_r both work in UTC, so no daylight-saving change can shift the result, and
  // overflow carries into the date.
  time_t t = timegm(&tm);
  // Hundredths carry into seconds: 50 hundredths plus 700 ms make 1200 ms, so one second is added
  // and 20 hundredths remain.
  uint64_t total_ms = static_cast<uint64_t>(start.hundredths) * 10 + ms;
  t += static_cast<time_t>(total_ms / 1000);
  std::tm out{};
  gmtime_r(&t, &out);
  return from_tm(out, static_cast<int>(total_ms % 1000 / 10));
}

}  // namespace

int GraphicScreen::dot(int x, int y) const {
  if (x < 0 || y < 0 || x >= kGraphicWidth || y >= kGraphicHeight) return 0;
  // Eight dots share a byte, the leftmost in the top bit: x = 10 falls in byte 1 of its line with
  // mask 0x20.
  size_t off = static_cast<size_t>(y * kPlaneStride + x / 8);
  uint8_t mask = static_cast<uint8_t>(0x80 >> (x & 7));
  int c = 0;
  // Plane p supplies bit p of the colour, so a dot set in planes 0 and 2 only reads as 5.
  for (int p = 0; p < 4; ++p)
    if (planes[static_cast<size_t>(p)][off] & mask) c |= 1 << p;
  return c;
}

void GraphicScreen::set_dot(int x, int y, int colour) {
  if (x < 0 || y < 0 || x >= kGraphicWidth || y >= kGraphicHeight) return;
  size_t off = static_cast<size_t>(y * kPlaneStride + x / 8);
  uint8_t mask = static_cast<uint8_t>(0x80 >> (x & 7));
  for (int p = 0; p < 4; ++p) {
    auto& b = planes[static_cast<size_t>(p)][off];
    bool on = (colour >> p) & 1;
    // Without the fourth plane its bit is cleared, not left alone, so no stale intensity shows up
    // in dot().
    if (p == static_cast<int>(Plane::Intensity) && !has_intensity_plane) on = false;
    b = on ? static_cast<uint8_t>(b | mask) : static_cast<uint8_t>(b & ~mask);
  }
}

Machine::Machine() {
  // Text VRAM as DOS leaves it: blanks in white.
  text.chars.fill(0x0020);
  text.attrs.fill(0x00E1);
}

Machine::~Machine() {
  // Blocks the program never gave back are freed with the machine.
  for (auto& [block, size] : heap_blocks_) std::free(block);
}

// --- CRT BIOS ---

void Machine::crt_set_mode(uint8_t mode) { crt.mode_byte = mode; }
void Machine::crt_set_display_start(uint16_t dx) { crt.display_start = dx; }
void Machine::crt_cursor_blink(uint8_t al) { crt.cursor_blinking = (al & 1) == 0; }
void Machine::crt_cursor_show() { crt.cursor_shown = true; }
void Machine::crt_cursor_hide() { crt.cursor_shown = false; }
void Machine::crt_set_cursor(uint16_t offset) { crt.cursor_offset = offset; }
void Machine::crt_function_2a(uint8_t) {}

// --- DOS console ---

void Machine::console_error_write(const char* bytes, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    char c = bytes[i];
    // The partial sequence is kept in a member, so an escape sequence may be split across writes.
    if (console_escape_.empty()) {
      if (c == '\x1b') console_escape_.push_back(c);
      else if (c == '\a') console_direct_output(0x07);
      continue;  // plain text on the error stream is not shown by the program
    }
    console_escape_.push_back(c);
    if (console_escape_ == "\x1b[>1h" || console_escape_ == "\x1b[>1l") {
      // 'l' shows the function key line, which takes the bottom row from the scrolling area: with
      // 25 rows the last scrolling row is 23, and 24 after 'h'.
      bool show = console_escape_.back() == 'l';
      work.con_fkey_shown = show ? 1 : 0;
      work.con_scroll_last = static_cast<uint8_t>(crt.rows() - (show ? 2 : 1));
      console_escape_.clear();
    } else if (console_escape_.size() >= 5 ||
               std::string("\x1b[>1h").compare(0, console_escape_.size(), console_escape_) != 0) {
      console_escape_.clear();  // a sequence the console does not know
    }
  }
}

void Machine::console_direct_output(uint8_t byte) {
  if (byte == 0x07 && frontend_) frontend_->beep();
}

void Machine::console_output_write(const char* bytes, size_t n) {
  // The raw bytes are recorded as they came, control codes included, before they are interpreted.
  console_output_.append(bytes, n);
  const int rows = crt.rows();
  auto put_cell = [&](uint16_t ch) {
    // The wrap waits for the next character, so filling a line exactly leaves the cursor past its
    // last column.
    if (work.con_cursor_column >= kTextColumns) {
      work.con_cursor_column = 0;
      ++work.con_cursor_row;
    }
    // Keeps the cell index inside the screen. Nothing scrolls here: output past the bottom goes on
    // in the last row.
    if (work.con_cursor_row >= rows) work.con_cursor_row = static_cast<uint8_t>(rows - 1);
    int cell = work.con_cursor_row * kTextColumns + work.con_cursor_column;
    text.chars[static_cast<size_t>(cell)] = ch;
    text.attrs[static_cast<size_t>(cell)] = 0x00E1;
    ++work.con_cursor_column;
  };
  for (size_t i = 0; i < n; ++i) {
    uint8_t b = static_cast<uint8_t>(bytes[i]);
    // A lead byte waits in console_lead_ for its trail byte, even across calls.
    if (console_lead_ >= 0) {
      const CellPair pair = sjis_cells(static_cast<uint8_t>(console_lead_), b);
      console_lead_ = -1;
      // A double-byte character needs two cells; at the last column it moves to the next row
      // whole, so its halves are never split.
      if (work.con_cursor_column >= kTextColumns - 1) {
        work.con_cursor_column = 0;
        ++work.con_cursor_row;
      }
      put_cell(pair.left);
      put_cell(pair.right);
    } else if (is_sjis_lead(b)) {
      console_lead_ = b;
    } else if (b == '\n') {
      // LF also returns to column 0, and on the last row it moves no further down.
      work.con_cursor_column = 0;
      if (work.con_cursor_row < rows - 1) ++work.con_cursor_row;
    } else if (b == '\r') {
      work.con_cursor_column = 0;
    } else if (b == 0x07) {
      console_direct_output(b);
    } else {
      put_cell(b);
    }
  }
  // The offset is in bytes, two per cell and 160 per row: row 2, column 5 gives 330.
  crt.cursor_offset = static_cast<uint16_t>(work.con_cursor_row * 160 + work.con_cursor_column * 2);
}

// --- ports ---

void Machine::port_out(uint16_t port, uint8_t value) {
  // The entry is chosen by the latch as it stood before this write, so a write to 0xA8 selects the
  // entry for later calls.
  auto& pal = graphics.palette[graphics.palette_latch & 15];
  switch (port) {
    case 0xA8: graphics.palette_latch = value & 15; break;
    case 0xAA: pal = static_cast<uint16_t>((pal & 0x0FF) | ((value & 15) << 8)); break;  // green
    // An entry holds four bits each of green, red and blue from the top down: writing 0xC here
    // turns 0x123 into 0x1C3.
    case 0xAC: pal = static_cast<uint16_t>((pal & 0xF0F) | ((value & 15) << 4)); break;  // red
    case 0xAE: pal = static_cast<uint16_t>((pal & 0xFF0) | (value & 15)); break;         // blue
    // Values other than 0 and 1 leave the mode as it is.
    case 0x6A: if ((value & 0xFE) == 0) graphics.analog_mode = value & 1; break;
    default: break;
  }
}

// --- keyboard ---

void Machine::check_power_off() const {
  if (power_off_requested_) throw PowerOff{};
}

void Machine::key_push(uint16_t code) { keys_.push_back(code); }

int Machine::read_key() {
  check_power_off();  // keys typed ahead do not outlive the request
  while (keys_.empty()) {
    // wait_input may return without a key after asking for the end; without this second check the
    // loop would wait again.
    check_power_off();
    // With no front end no key can ever arrive, so the run ends instead of looping forever.
    if (!frontend_) throw PowerOff{};
    frontend_->wait_input(-1);
  }
  int k = keys_.front();
  keys_.pop_front();
  return k;
}

int Machine::key_poll() {
  check_power_off();
  if (keys_.empty() && frontend_) frontend_->poll_input();
  // 0 means no key. An end requested during poll_input is thrown by the next keyboard call.
  if (keys_.empty()) return 0;
  int k = keys_.front();
  keys_.pop_front();
  return k;
}

int Machine::wait_key(int ms) {
  check_power_off();
  if (keys_.empty()) {
    if (!frontend_) throw PowerOff{};
    frontend_->wait_input(ms);
  }
  if (keys_.empty()) return 0;
  int k = keys_.front();
  keys_.pop_front();
  return k;
}

// --- clock ---

uint64_t Machine::monotonic_ms() const {
  if (virtual_clock_) return virtual_elapsed_ms_;
  using namespace std::chrono;
  return static_cast<uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

DateTime Machine::now() const {
  if (virtual_clock_) return add_ms(virtual_start_, virtual_elapsed_ms_);
  using namespace std::chrono;
  auto t = system_clock::now();
  time_t secs = system_clock::to_time_t(t);
  std::tm tm{};
  localtime_r(&secs, &tm);
  return from_tm(tm, static_cast<int>(
                         duration_cast<milliseconds>(t.time_since_epoch()).count() % 1000 / 10));
}

void Machine::use_virtual_clock(const DateTime& start) {
  virtual_clock_ = true;
  virtual_start_ = start;
  virtual_elapsed_ms_ = 0;
}

void Machine::advance_clock(uint64_t ms) {
  if (virtual_clock_) virtual_elapsed_ms_ += ms;
}

// --- memory budget ---

void* Machine::heap_alloc(size_t size) {
  // Testing size first keeps the subtraction from wrapping. With a limit of 1000 and 900 used, a
  // request for 200 fails because 900 exceeds 800.
  if (size > heap_limit_ || heap_used_ > heap_limit_ - size) return nullptr;
  // A request for 0 bytes still gets a distinct block, though it counts as 0 against the budget.
  void* p = std::malloc(size ? size : 1);
  if (!p) return nullptr;
  heap_blocks_[p] = size;
  heap_used_ += size;
  return p;
}

void Machine::heap_free(void* block) {
  if (!block) return;
  auto it = heap_blocks_.find(block);
  // A pointer that is not in the table is ignored, so heap_used_ drops only by sizes that were
  // added to it.
  if (it == heap_blocks_.end()) return;
  heap_used_ -= it->second;
  heap_blocks_.erase(it);
  std::free(block);
}

// --- front end ---

void Machine::tick() {
  if (!frontend_) return;
  uint64_t now_ms = monotonic_ms();
  if (virtual_clock_) {
    // Headless runs have nothing to show between waits.
    return;
  }
  if (now_ms - last_tick_ms_ < 30) return;
  // Stamped before pump(), so the time pump() takes counts towards the next 30 ms.
  last_tick_ms_ = now_ms;
  frontend_->pump();
}

void Machine::offer_clipboard(const std::string& utf8) {
  if (frontend_) frontend_->offer_clipboard(utf8);
}

Machine& machine() {
  if (!g_machine) g_machine = std::make_unique<Machine>();
  return *g_machine;
}

// The old machine is destroyed, and with it its heap blocks, queued keys and front end pointer;
// references obtained earlier from machine() must not be used afterwards.
void reset_machine() { g_machine = std::make_unique<Machine>(); }

}  // namespace pc98
