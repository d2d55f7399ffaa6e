// Find-first / find-next over a host directory, in a stable order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

enum FileAttr : uint8_t {
  kAttrReadOnly = 0x01,
  kAttrHidden = 0x02,
  kAttrSystem = 0x04,
  kAttrVolume = 0x08,
  kAttrDirectory = 0x10,
  kAttrArchive = 0x20,
};

// The disk transfer area of one search.
struct FindData {
  uint8_t attr = 0;
  uint16_t time = 0;  // DOS packed time
  uint16_t date = 0;  // DOS packed date
  uint32_t size = 0;  // clamped to 0xFFFFFFFF
  char name[13] = {};  // CP932, NUL-terminated
  // The host name itself matches the pattern, not only the alias it was
  // given. A search that leads to a rename or a delete takes no others.
  bool own_name_matches = true;

  // Search state (the rest of the DTA).
  std::vector<FindData> pending_;
  size_t next_ = 0;
  bool missed_ = false;  // an entry could not be looked at: the end is a read fault
};

// Returns 0 and fills `dta` with the first match of `pattern` (a DOS path
// whose last component may hold '*' and '?'), or a DOS error code (2 file
// not found, 3 path not found, 18 no more files, 30 the folder could not
// be read). A search that could not look at every entry gives those it
// could, then 30 in place of 18. With attribute 0 only
// plain files are returned; the directory bit (0x10), the hidden and system
// bits widen the search as DOS does. "." and ".." come first in a
// subdirectory, then the entries in byte order of their DOS names.
int find_first(std::string_view pattern, uint8_t attributes, FindData& dta);
inline constexpr int kFindReadFault = 30;
int find_next(FindData& dta);

// True when the DOS path names an entry of any kind (hidden, system and
// directories included).
bool entry_exists(std::string_view dos_path);

// DOS wildcard match of an 8.3 name against an 8.3 pattern ("*.*", "*.$$$").
bool wildcard_match(std::string_view pattern, std::string_view name);

}  // namespace dos
