// The machine under the program: a normal-resolution PC-9801 with 16 colours.
// The program modules reach the hardware only through this layer, as the
// original reached VRAM, the BIOS and the I/O ports.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "platform/frontend.h"

namespace pc98 {

constexpr int kTextColumns = 80;
constexpr int kTextRowsMax = 25;
constexpr int kTextCells = kTextColumns * kTextRowsMax;
constexpr int kGraphicWidth = 640;
constexpr int kGraphicHeight = 400;
constexpr int kPlaneStride = 80;  // bytes per dot row
constexpr int kPlaneBytes = kPlaneStride * kGraphicHeight;

// Text VRAM: character and attribute planes of 16-bit cells. Cell offsets are
// byte offsets as on the machine (row * 160 + column * 2).
struct TextVram {
  std::array<uint16_t, kTextCells> chars{};
  std::array<uint16_t, kTextCells> attrs{};

  uint16_t& char_at(int offset) { return chars[static_cast<size_t>(offset / 2)]; }
  uint16_t& attr_at(int offset) { return attrs[static_cast<size_t>(offset / 2)]; }
  uint16_t char_at(int offset) const { return chars[static_cast<size_t>(offset / 2)]; }
  uint16_t attr_at(int offset) const { return attrs[static_cast<size_t>(offset / 2)]; }
};

// Text attribute bits (low byte of an attribute cell).
enum AttrBits : uint8_t {
  kAttrShown = 0x01,
  kAttrBlink = 0x02,
  kAttrReverse = 0x04,
  kAttrUnderline = 0x08,
  kAttrVLine = 0x10,
};
inline int attr_colour(uint16_t attr) { return (attr >> 5) & 7; }

// CRT state as the CRT BIOS (int 18h) leaves it.
struct Crt {
  uint8_t mode_byte = 0;  // bit 0: 20-line mode
  uint16_t display_start = 0;
  uint16_t cursor_offset = 0;  // cell byte offset of the hardware cursor
  bool cursor_shown = true;
  bool cursor_blinking = true;
  int rows() const { return (mode_byte & 0x01) ? 20 : 25; }
};

// The few BIOS and DOS console work bytes the program reads and writes.
struct WorkBytes {
  uint8_t bios_053c = 0x80;       // bit 7 set: normal-resolution machine
  uint8_t bios_0458 = 0x00;       // bit 7 set: CRT function 2Ah wanted
  uint8_t con_cursor_row = 0;     // 0060:0110
  uint8_t con_fkey_shown = 1;     // 0060:0111
  uint8_t con_scroll_last = 23;   // 0060:0112
  uint8_t con_line_mode = 1;      // 0060:0113 (1: 25 lines)
  uint8_t con_cursor_column = 0;  // 0060:011C
};

// Hardware plane order: a dot's colour number has bit p from plane p.
enum class Plane : int { Blue = 0, Red = 1, Green = 2, Intensity = 3 };

struct GraphicScreen {
  std::array<std::array<uint8_t, kPlaneBytes>, 4> planes{};
  std::array<uint16_t, 16> palette{};  // 12-bit 0xGRB values
  bool analog_mode = false;            // port 6Ah: 16-colour analog mode
  bool has_intensity_plane = true;     // false: an 8-colour machine
  uint8_t palette_latch = 0;           // entry selected through port A8h

  int dot(int x, int y) const;
  void set_dot(int x, int y, int colour);
  uint8_t& plane_byte(Plane p, int offset) {
    return planes[static_cast<size_t>(p)][static_cast<size_t>(offset)];
  }
};

// Thrown from the next keyboard wait when the program is ended from outside
// (window closed, signal, key script used up). Unwinds to the launcher.
struct PowerOff {};

// Calendar date and time of day.
struct DateTime {
  int year = 1991, month = 5, day = 12;
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

class Machine {
 public:
  Machine();
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  TextVram text;
  Crt crt;
  WorkBytes work;
  GraphicScreen graphics;

  // --- CRT BIOS (int 18h) ---
  void crt_set_mode(uint8_t mode);           // 0Ah
  void crt_set_display_start(uint16_t dx);   // 0Eh
  void crt_cursor_blink(uint8_t al);         // 10h: 0 blinking, 1 steady
  void crt_cursor_show();                    // 11h
  void crt_cursor_hide();                    // 12h
  void crt_set_cursor(uint16_t offset);      // 13h
  void crt_function_2a(uint8_t al);          // 2Ah

  // --- DOS console ---
  // Bytes written to the standard error stream; the console interprets the
  // function-key line sequences and keeps its work bytes in step.
  void console_error_write(const char* bytes, size_t n);
  // Direct console output (function 06h); only the bell has an effect.
  void console_direct_output(uint8_t byte);
  // The standard output stream: the console writes it into text VRAM at its
  // own cursor (0060:0110 / 011C) and keeps a copy for the launcher.
  void console_output_write(const char* bytes, size_t n);
  const std::string& console_output() const { return console_output_; }

  // --- I/O ports (palette A8h/AAh/ACh/AEh, mode 6Ah) ---
  void port_out(uint16_t port, uint8_t value);

  // --- keyboard ---
  void key_push(uint16_t code);  // a byte code, or kKeyHelp
  bool key_waiting() const { return !keys_.empty(); }
  int read_key();           // blocks until a key is there
  int key_poll();           // 0 when no key is waiting
  int wait_key(int ms);     // 0 when ms pass without a key
  void clear_keys() { keys_.clear(); }

  // --- clock ---
  DateTime now() const;                     // time of day
  uint64_t monotonic_ms() const;            // for timing only
  void use_virtual_clock(const DateTime& start);
  bool virtual_clock() const { return virtual_clock_; }
  void advance_clock(uint64_t ms);          // virtual clock only

  // --- memory budget for the program's own heap blocks ---
  void* heap_alloc(size_t size);  // nullptr when the budget is spent
  void heap_free(void* block);
  void set_heap_limit(size_t bytes) { heap_limit_ = bytes; }
  size_t heap_in_use() const { return heap_used_; }

  // --- front end ---
  void set_frontend(FrontEnd* fe) { frontend_ = fe; }
  FrontEnd* frontend() const { return frontend_; }
  // Hands text to the front end's clipboard, when there is a front end.
  void offer_clipboard(const std::string& utf8);
  // Rate-limited chance for the front end to present and pump events.
  void tick();
  // Asks the program to end; the next keyboard wait throws PowerOff.
  void request_power_off() { power_off_requested_ = true; }
  bool power_off_requested() const { return power_off_requested_; }

 private:
  void check_power_off() const;

  std::deque<uint16_t> keys_;
  FrontEnd* frontend_ = nullptr;
  bool power_off_requested_ = false;
  uint64_t last_tick_ms_ = 0;

  bool virtual_clock_ = false;
  DateTime virtual_start_{};
  uint64_t virtual_elapsed_ms_ = 0;

  size_t heap_limit_ = SIZE_MAX;
  size_t heap_used_ = 0;
  std::map<void*, size_t> heap_blocks_;

  std::string console_escape_;  // pending escape sequence on the error stream
  std::string console_output_;
  int console_lead_ = -1;       // pending Shift-JIS lead byte on the output stream
};

// The one machine of the run. reset_machine() gives a fresh one (tests).
Machine& machine();
void reset_machine();

}  // namespace pc98
