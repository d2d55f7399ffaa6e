/*
 * Hands out CIDs as positions in one growing list of entries. A request is first looked up among
 * those already made, and only a new one reaches add(), which refuses with 0 once the table is
 * closed or full. Known glyphs are thus still found after closing.
 */
#include "book_pdf/glyph_ids.h"

namespace book_pdf {

namespace {

// The pair shares one em down the column, half each.
constexpr int kPairAdvance = -500;
// With this many entries the highest CID is 0xFFFE, so the cast to uint16_t in add() loses
// nothing.
constexpr size_t kMostCids = 0xFFFF;

}  // namespace

// The missing glyph takes place 0, which leaves 0 free to mean "none yet" in upright_ and
// "refused" from add().
CidTable::CidTable(const ShapingFont& font) : font_(font), upright_(font.glyph_count(), 0) {
  CidEntry missing;
  missing.metrics.width = font.h_advance(0);
  entries_.push_back(missing);
}

uint16_t CidTable::add(uint32_t glyph, const CidMetrics& metrics, std::u32string_view text) {
  if (!open_ || entries_.size() >= kMostCids) return 0;
  entries_.push_back({glyph, metrics, std::u32string(text)});
  return static_cast<uint16_t>(entries_.size() - 1);
}

uint16_t CidTable::upright(uint32_t glyph, std::u32string_view text) {
  if (glyph >= upright_.size()) return 0;
  const uint16_t first = upright_[glyph];
  // A glyph first met without text has an empty one here, so a later use with characters goes on
  // to get its own CID.
  if (first != 0 && (text.empty() || entries_[first].text == text)) return first;
  if (first != 0) {
    const auto key = std::make_pair(glyph, std::u32string(text));
    if (auto it = shared_.find(key); it != shared_.end()) return it->second;
    const uint16_t cid = add(glyph, entries_[first].metrics, text);
    if (cid != 0) shared_[key] = cid;
    return cid;
  }
  CidMetrics m;
  m.width = font_.h_advance(glyph);
  m.w1y = font_.v_advance(glyph);
  font_.v_origin(glyph, m.vx, m.vy);
  return upright_[glyph] = add(glyph, m, text);
}

uint16_t CidTable::paired(uint32_t glyph, GlyphForm form, int pair_width, int first_width, int baseline,
                          std::u32string_view text) {
  CidMetrics m;
  m.width = font_.h_advance(glyph);
  m.w1y = kPairAdvance;
  // The first digit ends at the middle of the pair, the second starts
  // there; both on the baseline the pair's first text position gives.
  m.vx = form == GlyphForm::pair_first ? pair_width / 2 : pair_width / 2 - first_width;
  // With a pair width of 1000, a first width of 500 and a baseline of 880, the origins are (500,
  // 880) and (0, 380). The second digit's text position is 500 lower, and its smaller vy lifts it
  // back level with the first.
  m.vy = form == GlyphForm::pair_first ? baseline : baseline + kPairAdvance;
  const auto key = std::make_tuple(glyph, static_cast<int>(form), m.vx, m.vy);
  if (auto it = paired_.find(key); it != paired_.end()) return it->second;
  const uint16_t cid = add(glyph, m, text);
  if (cid != 0) paired_[key] = cid;
  return cid;
}

}  // namespace book_pdf
