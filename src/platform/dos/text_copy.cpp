#include "platform/dos/text_copy.h"

#include <algorithm>
#include <cstring>

namespace dos {

namespace {

constexpr char kCtrlZ = 0x1A;
// Pairs of bytes looked at together before a closer look byte by byte.
constexpr size_t kChunk = 256;

// Whether the translation changes byte `i`: a CR without its LF is
// dropped, an LF without its CR gets one.
bool changed(const char* p, size_t i, size_t n) {
  if (p[i] == '\r') return i + 1 == n || p[i + 1] != '\n';
  if (p[i] == '\n') return i == 0 || p[i - 1] != '\r';
  return false;
}

// Whether the kChunk pairs of neighbours from `p` (kChunk + 1 bytes) pair
// every CR with an LF after it and every LF with a CR before it.
bool pairs_kept(const char* p) {
  unsigned char odd = 0;
  for (size_t k = 0; k < kChunk; ++k) odd |= static_cast<unsigned char>((p[k] == '\r') ^ (p[k + 1] == '\n'));
  return odd == 0;
}

// The first byte from `i` on that the translation changes; `n` when none.
size_t next_change(const char* p, size_t i, size_t n) {
  while (i < n) {
    if (changed(p, i, n)) return i;
    // Byte i is kept: whole chunks from it are kept as long as their pairs
    // are; the first pair that is not is found byte by byte.
    size_t j = i;
    while (n - j > kChunk && pairs_kept(p + j)) j += kChunk;
    if (j > i) {
      i = j;
      continue;
    }
    const size_t end = std::min(n, i + kChunk);
    while (++i < end)
      if (changed(p, i, n)) return i;
  }
  return n;
}

bool put(File& to, const char* p, size_t n) { return n == 0 || to.write(p, 1, n) == n; }

}  // namespace

bool write_text_block(const char* block, size_t size, File& to, TextCopyState& state) {
  if (state.at_mark) return true;
  if (const void* mark = std::memchr(block, kCtrlZ, size)) {
    size = static_cast<size_t>(static_cast<const char*>(mark) - block);
    state.at_mark = true;
  }
  size_t from = 0;  // the first byte not written yet
  for (size_t i = next_change(block, 0, size); i < size; i = next_change(block, i, size)) {
    if (!put(to, block + from, i - from)) return false;
    if (block[i] == '\n' && !put(to, "\r\n", 2)) return false;
    from = ++i;
  }
  if (!put(to, block + from, size - from)) return false;
  for (size_t i = size; i > 0; --i) {
    if (block[i - 1] != '\r') {
      state.last = block[i - 1];
      break;
    }
  }
  return true;
}

bool TextCopy::copy(File& from, File& to, TextCopyState& state, int64_t limit) {
  state.at_mark = false;
  while (limit > 0) {
    const size_t want = static_cast<uint64_t>(limit) < block_.size() ? static_cast<size_t>(limit) : block_.size();
    const size_t n = from.read(block_.data(), 1, want);
    if (!write_text_block(block_.data(), n, to, state)) return false;
    limit -= static_cast<int64_t>(n);
    if (n < want || state.at_mark) break;
  }
  return !from.error();
}

}  // namespace dos
