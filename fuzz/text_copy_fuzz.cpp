// The block text copy against a text-mode read followed by a text-mode
// write, on any bytes cut into blocks anywhere.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dos/drives.h"
#include "platform/dos/file.h"
#include "platform/dos/text_copy.h"
#include "dos_file_bytes.h"
#include "scratch_dir.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "text_copy_fuzz: %s\n", what);
    std::abort();
  }
}

std::string read_raw(const char* name) {
  const std::optional<std::string> bytes = dos_file_bytes(name);
  check(bytes.has_value(), "open for reading back");
  return *bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (dos::drives_init(scratch_dir()), true);
  (void)ready;
  // The first two bytes choose the cuts; the rest is the file.
  if (size < 2) return 0;
  uint32_t cuts = data[0] | data[1] << 8 | 1u << 16;
  const std::string bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
  write_input(scratch_dir() + "/IN.TXT", data + 2, size - 2);

  // What the copy must give: the file read in text mode, written in text mode.
  dos::TextCopyState want;
  {
    dos::File in, out;
    check(in.open("IN.TXT", "r") && out.open("WANT.TXT", "w"), "open the reference files");
    std::vector<char> text(bytes.size() + 1);
    const size_t n = in.read(text.data(), 1, text.size());
    check(out.write(text.data(), 1, n) == n && out.close(), "reference write");
    if (n > 0) want.last = text[n - 1];
    const int64_t stopped = in.tell();
    want.at_mark = !(in.seek(0, SEEK_END) == 0 && in.tell() == stopped);
  }
  const std::string want_bytes = read_raw("WANT.TXT");

  // Blocks of any sizes one after another.
  dos::TextCopyState cut;
  {
    dos::File out;
    check(out.open("CUT.TXT", "wb"), "open the cut copy");
    for (size_t at = 0; at < bytes.size();) {
      cuts = cuts * 1103515245u + 12345u;
      const size_t n = std::min(bytes.size() - at, size_t{1} + (cuts >> 16) % 300);
      check(dos::write_text_block(bytes.data() + at, n, out, cut), "block write");
      at += n;
    }
    check(out.close(), "close the cut copy");
  }
  check(read_raw("CUT.TXT") == want_bytes, "blocks cut anywhere give other bytes");
  check(cut.last == want.last && cut.at_mark == want.at_mark, "blocks cut anywhere end otherwise");

  // The copy of a file, in blocks of one size.
  dos::TextCopyState copied;
  {
    dos::File in, out;
    check(in.open("IN.TXT", "rb") && out.open("COPY.TXT", "wb"), "open the copy");
    dos::TextCopy text(1 + data[0] % 64);
    check(text.copy(in, out, copied) && out.close(), "copy");
  }
  check(read_raw("COPY.TXT") == want_bytes, "the copy gives other bytes");
  check(copied.last == want.last && copied.at_mark == want.at_mark, "the copy ends otherwise");
  return 0;
}
