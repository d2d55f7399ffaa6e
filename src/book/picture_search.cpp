/*
 * Resolves a tagged picture name to a host file, then loads and decodes it. find_picture only
 * checks that a regular file is there; read_picture takes that path and the DOS name again, since
 * the format is chosen from the name and not from the contents.
 */
#include "book/picture_search.h"

#include <sys/stat.h>

#include <fstream>
#include <vector>

#include "platform/dos/paths.h"
#include "run_state/path_split.h"

namespace book {

namespace {

// No picture file is longer than a whole screen of planes and its palette;
// the program never reads further.
constexpr size_t kLargestPicture = 4 + 4 * 80 * 400 + 2 + 48;

bool is_file(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::optional<std::string> find_picture(std::string_view dos_name, const std::string& collection) {
  if (dos_name.empty()) return std::nullopt;
  // A file found from the current directory wins over one of the same name beside the collection.
  if (std::optional<std::string> here = dos::host_path(dos_name); here && is_file(*here)) return here;
  const std::string name(dos_name);
  if (path_split(name.c_str(), nullptr, nullptr, nullptr, nullptr) & (kPathDirectory | kPathDrive))
    return std::nullopt;
  std::optional<std::string> beside = dos::host_entry_path(dos::host_directory(collection), dos_name);
  if (beside && is_file(*beside)) return beside;
  return std::nullopt;
}

bool read_picture(const std::string& path, std::string_view dos_name, PictureImage& image, std::string& reason) {
  const PictureFormat format = picture_format_of(dos_name);
  if (format == PictureFormat::none) {
    reason = "not a .KRC or .HGR picture";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  // The buffer size is the limit: at most 128054 bytes are read, and the rest of a longer file is
  // ignored without an error.
  std::vector<uint8_t> bytes(kLargestPicture);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file shorter than the buffer sets eof and fail together, which is a normal end. One that did
  // not open sets fail without eof and is caught here.
  if (in.bad() || (!in && !in.eof())) {
    reason = "cannot be read";
    return false;
  }
  // Cut to what was read, so the decoder sees none of the buffer's zero filling.
  bytes.resize(static_cast<size_t>(in.gcount()));
  if (!picture_decode(format, bytes.data(), bytes.size(), image)) {
    reason = "its header names no picture of at most 640x400 dots";
    return false;
  }
  return true;
}

}  // namespace book
