// Telling a UTF-8 log from a Shift-JIS one and converting it, over arbitrary
// bytes: fed in any pieces the answer and the text are those of the whole,
// the conversion agrees with the C library's, and a chosen file reads as
// its conversion exactly when it is UTF-8 beyond ASCII.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "platform/dos/codepage.h"
#include "platform/dos/drives.h"
#include "platform/dos/file.h"
#include "platform/dos/utf8_as_shift_jis.h"
#include "platform/dos/utf8_text.h"
#include "dos_file_bytes.h"
#include "scratch_dir.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "utf8_log_fuzz: %s\n", what);
    std::abort();
  }
}

std::string convert_in_pieces(std::string_view text, size_t cut1, size_t cut2) {
  dos::Utf8ToShiftJis convert;
  std::string out;
  convert.feed(text.substr(0, cut1), out);
  convert.feed(text.substr(cut1, cut2 - cut1), out);
  convert.feed(text.substr(cut2), out);
  convert.finish(out);
  return out;
}

std::string read_all(const char* name) {
  const std::optional<std::string> bytes = dos_file_bytes(name);
  check(bytes.has_value(), "open");
  return *bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first two bytes choose where the text is cut into pieces.
  if (size < 2) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);
  size_t cut1 = data[0] % (text.size() + 1), cut2 = data[1] % (text.size() + 1);
  if (cut1 > cut2) std::swap(cut1, cut2);

  const bool utf8 = dos::is_utf8_beyond_ascii(text);
  dos::Utf8Check check_pieces;
  check_pieces.feed(text.substr(0, cut1));
  check_pieces.feed(text.substr(cut1, cut2 - cut1));
  check_pieces.feed(text.substr(cut2));
  check((check_pieces.valid() && check_pieces.saw_non_ascii()) == utf8, "pieces judged otherwise");

  const std::string whole = convert_in_pieces(text, text.size(), text.size());
  check(convert_in_pieces(text, cut1, cut2) == whole, "pieces converted otherwise");
  if (utf8) {
    std::string_view body = text;
    if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
    check(whole == dos::utf8_to_cp932_lossy(body, "\x81\xAC"), "differs from the C library");
    check(dos::cp932_to_utf8(whole).has_value(), "not Shift-JIS");
  }

  static const std::string dir = [] {
    dos::drives_init(scratch_dir());
    return scratch_dir();
  }();
  write_input(dir + "/FUZZ.LOG", reinterpret_cast<const uint8_t*>(text.data()), text.size());
  {
    dos::Utf8AsShiftJis as_sjis("FUZZ.LOG");
    check(as_sjis.converted() == utf8, "chosen file judged otherwise");
    check(read_all("FUZZ.LOG") == (utf8 ? whole : std::string(text)), "chosen file reads otherwise");
  }
  check(read_all("FUZZ.LOG") == text, "the file itself changed");
  return 0;
}
