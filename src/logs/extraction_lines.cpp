/*
 * Finds where the whole lines of an extraction file stop by reading it backwards in blocks, then
 * rereads the bytes after that point when a caller wants them saved or tested. The functions
 * taking an ExtractionLines depend on the offsets find_extraction_lines filled in, and on binary
 * mode, where offsets count raw bytes.
 */
#include "logs/extraction_lines.h"

namespace {

constexpr char kCtrlZ = 0x1A;
constexpr int64_t kBlock = 4096;

}  // namespace

bool read_bytes_at(dos::File& file, int64_t from, size_t size, std::string& bytes) {
  bytes.resize(size);
  return file.seek(from, SEEK_SET) == 0 && file.read(bytes.data(), 1, size) == size;
}

bool find_extraction_lines(dos::File& file, ExtractionLines& lines) {
  if (file.seek(0, SEEK_END) != 0) return false;
  const int64_t size = file.tell();
  // Without any line feed whole_end stays 0, so all the bytes before the closing marks count as
  // torn.
  lines = {0, size};
  bool in_marks = true;
  std::string block;
  for (int64_t pos = size; pos > 0;) {
    const int64_t from = pos > kBlock ? pos - kBlock : 0;
    if (!read_bytes_at(file, from, static_cast<size_t>(pos - from), block)) return false;
    for (size_t i = block.size(); i-- > 0;) {
      // Only marks in an unbroken run at the end move it back: for "ab\r\nxy" plus two marks, end
      // goes from 8 to 6 and whole_end becomes 4.
      if (in_marks && block[i] == kCtrlZ) {
        lines.end = from + static_cast<int64_t>(i);
        continue;
      }
      in_marks = false;
      if (block[i] == '\n') {
        lines.whole_end = from + static_cast<int64_t>(i) + 1;
        return file.seek(0, SEEK_SET) == 0;
      }
    }
    pos = from;
  }
  return file.seek(0, SEEK_SET) == 0;
}

bool save_torn_line(dos::File& file, const ExtractionLines& lines, std::string_view beside, dos::OwnFile& torn) {
  std::string tail;
  dos::File out;
  if (!read_bytes_at(file, lines.whole_end, static_cast<size_t>(lines.end - lines.whole_end), tail) ||
      file.seek(0, SEEK_SET) != 0 || !torn.create_beside(beside, out, "wb"))
    return false;
  bool ok = out.write(tail.data(), 1, tail.size()) == tail.size() && out.puts("\r\n") != EOF && out.sync();
  // Closing comes first so that it happens even after a failed write.
  ok = out.close() && ok;
  if (!ok) torn.remove();
  return ok;
}

bool torn_line_hides_bytes(dos::File& file, const ExtractionLines& lines) {
  std::string tail;
  const bool hides = read_bytes_at(file, lines.whole_end, static_cast<size_t>(lines.end - lines.whole_end), tail) &&
                     tail.find(kCtrlZ) != std::string::npos;
  file.seek(0, SEEK_SET);
  return hides;
}
