#include "find_tool/byte_scan.h"

#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VELDOR_FIND_AVX2 1
#endif

namespace find_tool {

namespace {

constexpr size_t npos = std::string_view::npos;

// At a place where the needle's first and last bytes are found: whether the
// rest of it is there too, and the place passes the test.
bool whole_needle_at(std::string_view text, size_t at, std::string_view needle, PlaceTest test) {
  const size_t n = needle.size();
  return (n <= 2 || std::memcmp(text.data() + at + 1, needle.data() + 1, n - 2) == 0) && (!test || test(text, at));
}

#ifdef __SSE2__
__m128i load16(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
unsigned bits16(__m128i v) { return static_cast<unsigned>(_mm_movemask_epi8(v)); }
#endif

#ifdef VELDOR_FIND_AVX2
// Thirty-two bytes at a time where the processor has AVX2 (nearly every
// x86-64 of the last ten years), asked once.
bool processor_has_avx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}
const bool kAvx2 = processor_has_avx2();

__attribute__((target("avx2"))) __m256i load32(const char* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
__attribute__((target("avx2"))) unsigned bits32(__m256i v) { return static_cast<unsigned>(_mm256_movemask_epi8(v)); }

// find_bytes from `i` on, while a whole block of places fits before
// `last`; `i` is left where the blocks stop.
__attribute__((target("avx2"))) size_t find_blocks32(std::string_view text, size_t& i, size_t last,
                                                     std::string_view needle, PlaceTest test) {
  const char* p = text.data();
  const size_t n = needle.size();
  const __m256i first = _mm256_set1_epi8(needle.front());
  const __m256i final = _mm256_set1_epi8(needle.back());
  for (; i + 31 <= last; i += 32) {
    const __m256i ends =
        _mm256_and_si256(_mm256_cmpeq_epi8(load32(p + i), first), _mm256_cmpeq_epi8(load32(p + i + n - 1), final));
    for (unsigned candidates = bits32(ends); candidates; candidates &= candidates - 1) {
      const size_t at = i + static_cast<size_t>(__builtin_ctz(candidates));
      if (whole_needle_at(text, at, needle, test)) return at;
    }
  }
  return npos;
}

__attribute__((target("avx2"))) bool lone_cr_blocks32(const char* p, size_t& i, size_t n) {
  const __m256i cr = _mm256_set1_epi8('\r');
  const __m256i lf = _mm256_set1_epi8('\n');
  for (; i + 32 < n; i += 32)
    if (bits32(_mm256_andnot_si256(_mm256_cmpeq_epi8(load32(p + i + 1), lf), _mm256_cmpeq_epi8(load32(p + i), cr))))
      return true;
  return false;
}
#endif

}  // namespace

size_t find_bytes(std::string_view text, std::string_view needle, size_t from, PlaceTest test) {
  const size_t n = needle.size();
  if (from > text.size()) return npos;
  if (n == 0) return from;
  if (text.size() - from < n) return npos;
  const char* p = text.data();
  const size_t last = text.size() - n;  // the last place a match can begin
  size_t i = from;
  // A block of places at once: those where the needle's first and last
  // bytes are both found; only they are compared whole.
#ifdef VELDOR_FIND_AVX2
  if (kAvx2)
    if (const size_t at = find_blocks32(text, i, last, needle, test); at != npos) return at;
#endif
#ifdef __SSE2__
  const __m128i first = _mm_set1_epi8(needle.front());
  const __m128i final = _mm_set1_epi8(needle.back());
  for (; i + 15 <= last; i += 16) {
    const __m128i ends = _mm_and_si128(_mm_cmpeq_epi8(load16(p + i), first), _mm_cmpeq_epi8(load16(p + i + n - 1), final));
    for (unsigned candidates = bits16(ends); candidates; candidates &= candidates - 1) {
      const size_t at = i + static_cast<size_t>(__builtin_ctz(candidates));
      if (whole_needle_at(text, at, needle, test)) return at;
    }
  }
#endif
  for (; i <= last; ++i)
    if (p[i] == needle.front() && p[i + n - 1] == needle.back() && whole_needle_at(text, i, needle, test)) return i;
  return npos;
}

bool has_lone_cr(std::string_view text) {
  const char* p = text.data();
  const size_t n = text.size();
  size_t i = 0;
#ifdef VELDOR_FIND_AVX2
  if (kAvx2 && lone_cr_blocks32(p, i, n)) return true;
#endif
#ifdef __SSE2__
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  for (; i + 16 < n; i += 16)
    if (bits16(_mm_andnot_si128(_mm_cmpeq_epi8(load16(p + i + 1), lf), _mm_cmpeq_epi8(load16(p + i), cr))))
      return true;
#endif
  for (; i < n; ++i)
    if (p[i] == '\r' && (i + 1 == n || p[i + 1] != '\n')) return true;
  return false;
}

size_t count_line_feeds(std::string_view text) {
  const char* p = text.data();
  const size_t n = text.size();
  size_t count = 0, i = 0;
#ifdef __SSE2__
  // A byte counter per lane, summed before it can overflow.
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i zero = _mm_setzero_si128();
  while (i + 16 <= n) {
    __m128i lanes = zero;
    for (int k = 0; k < 255 && i + 16 <= n; ++k, i += 16)
      lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(load16(p + i), lf));
    const __m128i sums = _mm_sad_epu8(lanes, zero);
    count += static_cast<size_t>(_mm_cvtsi128_si64(sums)) +
             static_cast<size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
  }
#endif
  for (; i < n; ++i) count += p[i] == '\n';
  return count;
}

}  // namespace find_tool
