// Picture files made by the tests, and the one picture haiku shown on a
// fresh machine with a checkpoint at its key wait.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pictures/picture_file.h"
#include "platform/machine.h"
#include "support/temp_dir.h"

// The byte a test picture holds at row r, row block b (file order), byte i.
inline uint8_t test_byte(int r, int b, int i) {
  return static_cast<uint8_t>((r * 7 + b * 61 + i * 3 + 1) & 0xFF);
}

// The colour number of dot (x, y) of a test picture of that format.
int test_dot(PictureFormat format, int x, int y);

// A test palette: entry e has red e, green 15 - e, blue (e * 5) % 16.
inline std::array<uint8_t, 3> test_colour(int e) {
  return {static_cast<uint8_t>(e), static_cast<uint8_t>(15 - e), static_cast<uint8_t>((e * 5) % 16)};
}

// A picture file with the header words as given, `rows` dot rows of `bpr`
// bytes per block filled by test_byte, the KRC word (0xBEEF) and the test
// palette; cut to `keep` bytes when that is not -1.
std::string picture_bytes(PictureFormat format, int word0, int word1, int rows, int bpr,
                          long keep = -1);

// The machine plane of a graphic-layer plane number.
pc98::Plane hardware_plane(int plane);

// A fresh program and machine over `dir` with the graphics set up.
void fresh_machine(const TempDir& dir);

// show_picture_haiku with `at_key` run at its key wait (then a key comes);
// its result. The wait runs only when a key is needed.
int show_with_checkpoint(const std::string& tag_line, const std::string& haiku_line,
                         const std::function<void()>& at_key);

// True when the double-width character `lead` `trail` stands in the cells
// (column, row) and (column + 1, row).
bool shows(int column, int row, uint8_t lead, uint8_t trail);

// A haiku line of the collection layout (Shift-JIS, LF), from UTF-8.
std::string sjis_haiku_line(const std::string& text, const std::string& pen);

// A shell command's exit code and its output (standard error too).
struct CommandResult {
  int code = -1;
  std::string output;
};
CommandResult run_command(const std::string& command);

// An RGB PNG (8 bits per primary) of a host file; width 0 when unreadable.
struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
  uint32_t at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return static_cast<uint32_t>(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
  }
};
RgbPicture read_rgb_png(const std::string& path);
bool write_rgba_png(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
