// The glyph ids (CIDs) of one font of the book: every glyph shown gets
// one, in the order it is first set, with the metrics the PDF gives it for
// vertical writing and the characters it stands for. A glyph set upright
// has one CID; a digit of a pair set across the column has another, whose
// metrics put it left or right of the column's middle, so the text
// position runs down the middle of the column for every character and
// text extraction reads the pair in its line.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "book_pdf/shaping_font.h"

namespace book_pdf {

enum class GlyphForm : uint8_t { upright, pair_first, pair_second };

// In thousandths of the text size, as /W2 and /W take them.
struct CidMetrics {
  int w1y = -1000;  // the vertical advance (negative: downwards)
  int vx = 500;     // the vertical origin from the horizontal one
  int vy = 880;
  int width = 1000;  // the horizontal advance
};

struct CidEntry {
  uint32_t glyph = 0;
  CidMetrics metrics;
  std::u32string text;  // what the glyph stands for; empty for a glyph of a cluster's tail
};

class CidTable {
 public:
  explicit CidTable(const ShapingFont& font);

  // The CID of an upright glyph standing for `text` (empty: the tail of a
  // cluster, any CID of the glyph), made when it is new while the table is
  // open; 0 (the missing glyph) for a new one once closed.
  uint16_t upright(uint32_t glyph, std::u32string_view text);
  // The CID of a digit of a pair across the column: `pair_width` is the
  // width of both, `baseline` the vertical origin both are set from.
  uint16_t paired(uint32_t glyph, GlyphForm form, int pair_width, int first_width, int baseline,
                  std::u32string_view text);

  // After the pages are planned every glyph is known: none is added later.
  void close() { open_ = false; }

  // CID 0 is the missing glyph; the others in order.
  const std::vector<CidEntry>& entries() const { return entries_; }

 private:
  uint16_t add(uint32_t glyph, const CidMetrics& metrics, std::u32string_view text);

  const ShapingFont& font_;
  bool open_ = true;
  std::vector<uint16_t> upright_;  // by glyph; 0: none yet
  // A glyph set for other characters than its first CID was (two
  // characters with one vertical form) gets a CID of its own, so each
  // gives back its own characters.
  std::map<std::pair<uint32_t, std::u32string>, uint16_t> shared_;
  std::map<std::tuple<uint32_t, int, int, int>, uint16_t> paired_;
  std::vector<CidEntry> entries_;
};

}  // namespace book_pdf
