// Copying a file as reading it in text mode and writing what was read in
// text mode would (every CR dropped, every LF written as CR LF, nothing
// from the first end-of-file mark on), done on whole blocks of raw bytes:
// a stretch the translation leaves as it is goes out as it stands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/dos/file.h"

namespace dos {

// How far a text copy has come.
struct TextCopyState {
  // The last character a text-mode read would have given.
  char last = '\n';
  // The copy met an end-of-file mark: nothing after it is copied.
  bool at_mark = false;
};

// Writes to `to` (opened in binary mode) the text of the next `size` bytes
// of the file being copied. A CR that ends one block is dropped and an LF
// that starts the next gets its CR, so a file may be cut into blocks
// anywhere. False on a failed write.
bool write_text_block(const char* block, size_t size, File& to, TextCopyState& state);

// Copies, block by block, what `from` (opened in binary mode) holds from
// where it stands to `to`. The block is allocated once for all the copies.
class TextCopy {
 public:
  static constexpr size_t kBlockSize = 256 * 1024;
  explicit TextCopy(size_t block_size = kBlockSize) : block_(block_size ? block_size : 1) {}

  // Starts with a fresh `state.at_mark`; false on a failed read or write.
  // At most `limit` bytes of `from` are taken.
  bool copy(File& from, File& to, TextCopyState& state, int64_t limit = INT64_MAX);

 private:
  std::vector<char> block_;
};

}  // namespace dos
