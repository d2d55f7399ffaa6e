#include "platform/dos/line_scan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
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

}  // namespace

#if defined(__SSE2__)

const char* plain_line_feed(const char* line, const char* end) {
  const __m128i cr_byte = _mm_set1_epi8('\r');
  const char* q = line;
  for (; end - q >= 16; q += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    const unsigned low = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(v, cr_byte), v)));
    if (low) return plain_line_feed_bytes(q + __builtin_ctz(low), end);
  }
  return plain_line_feed_bytes(q, end);
}

namespace {

// The scan of first_line_to_look_at for N starts; max is 32 or more.
template <size_t N>
const char* lines_with_starts(const char* line, const char* stop, const std::string_view* starts, size_t max) {
  // A one-byte start takes any second byte.
  __m128i first[N], second[N], any_second[N];
  for (size_t i = 0; i < N; ++i) {
    first[i] = _mm_set1_epi8(starts[i][0]);
    second[i] = _mm_set1_epi8(starts[i].size() > 1 ? starts[i][1] : 0);
    any_second[i] = _mm_set1_epi8(starts[i].size() > 1 ? 0 : -1);
  }
  const __m128i lf_byte = _mm_set1_epi8('\n'), cr_byte = _mm_set1_epi8('\r');
  // The last byte's follower lies in the next block: taken as matching.
  const __m128i last_lane = _mm_set_epi8(-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  const char* last_lf = line - 1;  // the line feed before the line looked at
  unsigned carry = 1;              // whether a block begins a line
  for (const char* p = line; stop - p >= 16; p += 16) {
    // A line that may run on past max bytes is looked at closely. Only
    // one reaching into this block can: the blocks before were checked.
    if (static_cast<size_t>(p + 16 - last_lf) > max) return last_lf + 1;
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i next = _mm_srli_si128(v, 1);
    const unsigned lf = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf_byte)));
    // A CR with the LF after it begins an empty line; any other CR may
    // stand before a start, which gets drops. So may a CR inside a start.
    __m128i wanted = _mm_andnot_si128(_mm_cmpeq_epi8(next, lf_byte), _mm_cmpeq_epi8(v, cr_byte));
    const __m128i second_unsure = _mm_or_si128(_mm_cmpeq_epi8(next, cr_byte), last_lane);
    for (size_t i = 0; i < N; ++i) {
      const __m128i seconds = _mm_or_si128(_mm_cmpeq_epi8(next, second[i]), any_second[i]);
      wanted = _mm_or_si128(wanted, _mm_and_si128(_mm_cmpeq_epi8(v, first[i]), _mm_or_si128(seconds, second_unsure)));
    }
    const unsigned begins = ((lf << 1) | carry) & static_cast<unsigned>(_mm_movemask_epi8(wanted)) & 0xFFFF;
    if (begins) return p + __builtin_ctz(begins);
    if (lf) last_lf = p + 31 - __builtin_clz(lf);
    carry = lf >> 15;
  }
  return last_lf + 1;
}

}  // namespace

const char* first_line_to_look_at(const char* line, const char* stop,
                                  std::span<const std::string_view> starts, size_t max) {
  // Shorter lines are looked at one by one.
  if (max < 32) return line;
  for (std::string_view s : starts)
    if (s.empty()) return line;
  switch (starts.size()) {
    case 1: return lines_with_starts<1>(line, stop, starts.data(), max);
    case 2: return lines_with_starts<2>(line, stop, starts.data(), max);
    case 3: return lines_with_starts<3>(line, stop, starts.data(), max);
    default: return line;
  }
}

#else

const char* plain_line_feed(const char* line, const char* end) { return plain_line_feed_bytes(line, end); }

const char* first_line_to_look_at(const char* line, const char*, std::span<const std::string_view>, size_t) {
  return line;
}

#endif

}  // namespace dos
