#include "support/logs_fixture.h"

#include <filesystem>

#include "platform/dos/drives.h"
#include "platform/dos/paths.h"
#include "platform/machine.h"

void LogsTest::SetUp() {
  pc98::reset_machine();
  dos::drives_init(dir.str());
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
