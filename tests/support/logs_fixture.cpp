/*
 * Puts each test on a reset machine whose DOS drives start at the temporary directory. The helpers
 * take UTF-8 names and text and convert at the edge, so the files themselves hold Shift-JIS while
 * expectations stay readable.
 */
#include "support/logs_fixture.h"

#include <filesystem>

#include "platform/dos/drives.h"
#include "platform/dos/paths.h"
#include "platform/machine.h"

const char kTwoMonthsLog[] =
    "　　　　　まだ日付のない行の句ですよ　誰か\n"
    " 0001/0002　広場\n"
    "★タイトル (HANANO01)  91/05/12 21:30\n"
    "五月\n"
    "\n"
    "　　　　　若葉して窓の明るき朝餉かな　　花野子\n"
    "　　　　　短い句　誰か\n"
    "　　　　　田を植ゑて水の匂ひの夕べかな　風太\n"
    "SIGNAME:HAIKU\n"
    "#0002 (TAROU01)   91/ 6/14    21:05:33\n"
    "発信者：TAROU01\n"
    "文書名：六月\n"
    "　　　　　紫陽花の色かはりゆく雨の朝　花野子\n";

void LogsTest::SetUp() {
  pc98::reset_machine();
  dos::drives_init(dir.str());
}

// A name that yields no full DOS path comes back as an empty string.
std::string LogsTest::dos_path(std::string_view utf8_name) const {
  auto full = dos::dos_full_path(sjis(utf8_name));
  return full ? *full : std::string();
}

void LogsTest::write_sjis(std::string_view utf8_name, std::string_view utf8_text, bool with_crlf) const {
  dir.write(std::string(utf8_name), sjis(with_crlf ? crlf(utf8_text) : std::string(utf8_text)));
}

// A missing file reads as an empty string, and bytes that are not Shift-JIS throw.
std::string LogsTest::read_utf8(std::string_view utf8_name) const {
  return utf8(dir.read(std::string(utf8_name)));
}

bool LogsTest::file_exists(std::string_view utf8_name) const {
  return std::filesystem::exists(dir.path() / std::string(utf8_name));
}

std::string crlf(std::string_view text) {
  std::string out;
  for (char c : text) {
    // Every LF gains a CR, so text that already has CR LF would end up with CR CR LF.
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}
