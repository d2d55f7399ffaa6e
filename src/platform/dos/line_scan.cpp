#include "platform/dos/line_scan.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace dos {

namespace {

// The tail of plain_line_feed, a byte at a time.
const char* plain_line_feed_bytes(const char* q, const char* end) {
  for (; q < end; ++q) {
    if (static_cast<unsigned char>(*q) >= 0x0E) continue;
    if (*q == '\n') return q;
    return *q == '\r' && q + 1 < end && q[1] == '\n' ? q + 1 : nullptr;
  }
  return nullptr;
}

#if defined(__x86_64__) || defined(__i386__)

// The block scan of first_line_to_look_at, 32 bytes at a time, for at most
// three starts (the first repeated where fewer are given, so that the loop
// has no branch of its own) and max of 32 or more: a line within a block is
// shorter, so only a line running across blocks needs its length checked.
__attribute__((target("avx2"))) const char* lines_with_starts(const char* line, const char* stop,
                                                              std::span<const std::string_view> starts,
                                                              size_t max) {
  constexpr size_t kStarts = 3;
  // A one-byte start takes any second byte.
  __m256i first[kStarts], second[kStarts], any_second[kStarts];
  for (size_t i = 0; i < kStarts; ++i) {
    const std::string_view s = starts[i < starts.size() ? i : 0];
    first[i] = _mm256_set1_epi8(s[0]);
    second[i] = _mm256_set1_epi8(s.size() > 1 ? s[1] : 0);
    any_second[i] = _mm256_set1_epi8(s.size() > 1 ? 0 : -1);
  }
  const __m256i lf_byte = _mm256_set1_epi8('\n'), cr_byte = _mm256_set1_epi8('\r');
  const char* last_lf = line - 1;  // the line feed before the line looked at
  uint32_t carry = 1;              // whether a block begins a line
  // Each byte is looked at with the one after it, so a block needs one more.
  for (const char* p = line; stop - p > 32; p += 32) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1));
    const uint32_t lf = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, lf_byte)));
    const char* first_lf = lf ? p + __builtin_ctz(lf) : p + 32;
    if (static_cast<size_t>(first_lf - last_lf) > max) return last_lf + 1;  // may be too long
    // A CR with the LF after it begins an empty line; any other CR may
    // stand before a start, which gets drops. So may a CR inside a start.
    const __m256i next_cr = _mm256_cmpeq_epi8(next, cr_byte);
    __m256i wanted = _mm256_andnot_si256(_mm256_cmpeq_epi8(next, lf_byte), _mm256_cmpeq_epi8(v, cr_byte));
    for (size_t i = 0; i < kStarts; ++i) {
      const __m256i seconds =
          _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(next, second[i]), any_second[i]), next_cr);
      wanted = _mm256_or_si256(wanted, _mm256_and_si256(_mm256_cmpeq_epi8(v, first[i]), seconds));
    }
    const uint32_t begins = ((lf << 1) | carry) & static_cast<uint32_t>(_mm256_movemask_epi8(wanted));
    if (begins) return p + __builtin_ctz(begins);
    if (lf) last_lf = p + 31 - __builtin_clz(lf);
    carry = lf >> 31;
  }
  return last_lf + 1;
}

#endif

}  // namespace

const char* plain_line_feed(const char* line, const char* end) {
#if defined(__SSE2__)
  const __m128i cr_byte = _mm_set1_epi8('\r');
  for (; end - line >= 16; line += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line));
    const unsigned low = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(v, cr_byte), v)));
    if (low) return plain_line_feed_bytes(line + __builtin_ctz(low), end);
  }
#endif
  return plain_line_feed_bytes(line, end);
}

const char* first_line_to_look_at(const char* line, const char* stop,
                                  std::span<const std::string_view> starts, size_t max) {
  // Shorter lines, and processors without AVX2, have the lines looked at
  // one by one.
  if (max < 32 || starts.empty() || starts.size() > 3) return line;
  for (std::string_view s : starts)
    if (s.empty()) return line;
#if defined(__x86_64__) || defined(__i386__)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) return lines_with_starts(line, stop, starts, max);
#endif
  (void)stop;
  return line;
}

}  // namespace dos
