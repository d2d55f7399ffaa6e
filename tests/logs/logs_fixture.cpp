#include "logs_fixture.h"

#include <filesystem>

#include "platform/dos/drives.h"
#include "platform/dos/paths.h"
#include "render/cell_text.h"

void LogsTest::SetUp() {
  pc98::reset_machine();
  dos::drives_init(dir.str());
}

std::string LogsTest::row(int r) const {
  const auto& text = pc98::machine().text;
  std::string out;
  for (int col = 0; col < pc98::kTextColumns;) {
    render::CellChar c = render::cell_char(text, r - 1, col);
    render::append_utf8(out, c.ch);
    col += c.width;
  }
  return out;
}

std::string LogsTest::text_at(int column, int r, int cells) const {
  const auto& text = pc98::machine().text;
  std::string out;
  for (int col = column - 1; col < column - 1 + cells && col < pc98::kTextColumns;) {
    render::CellChar c = render::cell_char(text, r - 1, col);
    render::append_utf8(out, c.ch);
    col += c.width;
  }
  return out;
}

uint16_t LogsTest::cell(int column, int r) const {
  return pc98::machine().text.chars[static_cast<size_t>((r - 1) * 80 + column - 1)];
}

int LogsTest::colour(int column, int r) const {
  return pc98::attr_colour(pc98::machine().text.attrs[static_cast<size_t>((r - 1) * 80 + column - 1)]);
}

uint8_t LogsTest::attribute(int column, int r) const {
  return static_cast<uint8_t>(pc98::machine().text.attrs[static_cast<size_t>((r - 1) * 80 + column - 1)]);
}

void LogsTest::keys(std::initializer_list<int> codes) {
  for (int c : codes) pc98::machine().key_push(static_cast<uint8_t>(c));
}

std::string LogsTest::dos_path(std::string_view utf8_name) const {
  auto full = dos::dos_full_path(sjis(utf8_name));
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
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}
