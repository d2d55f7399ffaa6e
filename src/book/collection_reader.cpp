#include "book/collection_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "logs/collection_lines.h"
#include "pictures/picture_haiku.h"
#include "platform/dos/codepage.h"
#include "platform/dos/utf8_text.h"
#include "platform/sjis_cells.h"

namespace book {

namespace {

constexpr char kEndOfFile = 0x1A;

const std::string& full_width_space() {
  static const std::string s = dos::sj("　");
  return s;
}
const std::string& closing_bracket() {
  static const std::string s = dos::sj("】");
  return s;
}
const std::string& opening_bracket() {
  static const std::string s = dos::sj("【");
  return s;
}

// Without half- and full-width spaces at either end.
std::string_view trim_padding(std::string_view s) {
  for (;;) {
    if (s.starts_with(' ')) s.remove_prefix(1);
    else if (s.starts_with(full_width_space())) s.remove_prefix(2);
    else break;
  }
  for (;;) {
    if (s.ends_with(' ')) {
      s.remove_suffix(1);
      continue;
    }
    // A trailing 0x81 0x40 is a full-width space only where it is a whole
    // character: the 0x81 must not be the trail byte of another.
    if (s.ends_with(full_width_space()) && pc98::sjis_cut(s, s.size() - 1) == s.size() - 2) {
      s.remove_suffix(2);
      continue;
    }
    break;
  }
  return s;
}

// Where the last "【" of the line begins, character by character.
size_t last_bracket(std::string_view line) {
  size_t found = std::string_view::npos;
  for (size_t at = bracket_at(line, 0); at != std::string_view::npos; at = bracket_at(line, at + 2)) found = at;
  return found;
}

// The text the program would read: up to the first end-of-file mark, CRs
// dropped.
std::string text_mode(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find(kEndOfFile));
  std::string text;
  text.reserve(bytes.size());
  for (char c : bytes)
    if (c != '\r') text += c;
  return text;
}

}  // namespace

void split_haiku_line(std::string_view line, Text& haiku, Text& pen) {
  line = trim_padding(line);
  std::string_view pen_name;
  const size_t open = line.ends_with(closing_bracket()) ? last_bracket(line) : std::string_view::npos;
  if (open != std::string_view::npos && open + 2 <= line.size() - 2) {
    pen_name = trim_padding(line.substr(open + 2, line.size() - 2 - (open + 2)));
    line = trim_padding(line.substr(0, open));
  }
  haiku = text_of_sjis(line);
  pen = text_of_sjis(pen_name);
}

ReadOutcome parse_collection(std::string_view bytes, Month& month) {
  std::string converted;
  if (dos::is_utf8_beyond_ascii(bytes)) {
    dos::Utf8ToShiftJis to_sjis;
    to_sjis.feed(bytes, converted);
    to_sjis.finish(converted);
    bytes = converted;
  }
  const std::string text = text_mode(bytes);
  std::string_view rest(text);
  const auto next_line = [&rest](std::string_view& line) {
    if (rest.empty()) return false;
    const size_t end = rest.find('\n');
    line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return true;
  };

  std::string_view line;
  if (!next_line(line) || !is_header_line(line)) return ReadOutcome::not_collection;
  std::string_view title = trim_padding(line.substr(opening_bracket().size()));
  if (title.ends_with(closing_bracket())) title.remove_suffix(closing_bracket().size());
  month.title = text_of_sjis(trim_padding(title));
  month.entries.clear();

  // A tag names the picture of the line after it, whatever that line is.
  std::string picture_name;
  bool tagged = false;
  while (next_line(line)) {
    if (is_picture_tag_line(line)) {
      if (tagged) month.entries.push_back({EntryKind::haiku, {}, {}, picture_name, -1});
      // From the tag on: a NUL before it would end the C string.
      picture_name = picture_name_of(std::string(line.substr(line.find(kPictureTag))).c_str());
      // A tag that names nothing pairs with nothing.
      tagged = !picture_name.empty();
      continue;
    }
    Entry entry;
    if (is_break_line(line)) {
      entry.kind = EntryKind::page_break;
    } else if (!trim_padding(line).empty() && !is_header_line(line)) {
      split_haiku_line(line, entry.text, entry.pen);
    } else if (!tagged) {
      continue;  // an empty line, or a header again: nothing of the book
    }
    if (tagged) {
      // A picture whose line is no haiku stands on its own.
      if (entry.kind != EntryKind::haiku || entry.text.sjis.empty())
        month.entries.push_back({EntryKind::haiku, {}, {}, picture_name, -1});
      else
        entry.picture_name = picture_name;
      tagged = false;
    }
    if (entry.kind == EntryKind::page_break || !entry.text.sjis.empty()) month.entries.push_back(std::move(entry));
  }
  if (tagged) month.entries.push_back({EntryKind::haiku, {}, {}, picture_name, -1});
  return ReadOutcome::read;
}

ReadOutcome read_collection_file(const std::string& path, Month& month, std::string& reason) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    reason = std::strerror(errno);
    return ReadOutcome::unreadable;
  }
  std::string bytes;
  struct stat st {};
  bool read_all = ::fstat(fd, &st) == 0;
  if (read_all && !S_ISREG(st.st_mode)) {
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    read_all = false;
  }
  if (read_all) bytes.reserve(static_cast<size_t>(st.st_size));
  char buffer[1 << 16];
  while (read_all) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) read_all = false;
    if (n <= 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  if (!read_all) reason = std::strerror(errno);
  ::close(fd);
  if (!read_all) return ReadOutcome::unreadable;
  month.file = path;
  return parse_collection(bytes, month);
}

}  // namespace book
