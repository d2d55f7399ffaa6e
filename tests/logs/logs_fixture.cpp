/*
 * Gives each test a freshly reset machine over its own temporary directory, and carries text
 * between UTF-8 test strings and Shift-JIS files or screen cells.
 */
#include "logs_fixture.h"

#include <filesystem>

#include "platform/dos/drives.h"
#include "platform/dos/paths.h"
#include "support/screen_reader.h"

void LogsTest::SetUp() {
  pc98::reset_machine();
  dos::drives_init(dir.str());
}

std::string LogsTest::row(int r) const { return screen_row(r); }

std::string LogsTest::text_at(int column, int r, int cells) const { return screen_text(column, r, cells); }

uint16_t LogsTest::cell(int column, int r) const { return screen_cell(column, r); }

int LogsTest::colour(int column, int r) const { return screen_colour(column, r); }

uint8_t LogsTest::attribute(int column, int r) const { return screen_attribute(column, r); }

void LogsTest::keys(std::initializer_list<int> codes) {
  // Codes are cut to their low byte, so 0x141 would be pushed as 0x41.
  for (int c : codes) pc98::machine().key_push(static_cast<uint8_t>(c));
}

std::string LogsTest::dos_path(std::string_view utf8_name) const {
  auto full = dos::dos_full_path(sjis(utf8_name));
  // A name that does not resolve gives an empty string rather than a test failure.
  return full ? *full : std::string();
}

void LogsTest::write_sjis(std::string_view utf8_name, std::string_view utf8_text, bool with_crlf) const {
  dir.write(std::string(utf8_name), sjis(with_crlf ? crlf(utf8_text) : std::string(utf8_text)));
}

std::string LogsTest::read_utf8(std::string_view utf8_name) const {
  return utf8(dir.read(std::string(utf8_name)));
}

bool LogsTest::file_exists(std::string_view utf8_name) const {
  return std::filesystem::exists(dir.path() / std::string(utf8_name));
}

std::string crlf(std::string_view text) {
  std::string out;
  for (char c : text) {
    // What stands before the LF is not looked at, so text already holding CR LF would get a second
    // CR.
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}
