/*
 * Turns a UTF-8 line into CIDs and offsets for a vertical column. The text is first decoded and
 * normalised into chars_, and each character is given a font in font_of_. set() then cuts the line
 * into runs of one font, which HarfBuzz shapes, and into pairs of digits, which are placed without
 * shaping. Both paths append to the same SetLine in reading order and enter their glyphs in the
 * font's CidTable. chars_, font_of_ and the HarfBuzz buffer are reused from line to line, so one
 * setter sets one line at a time.
 */
#include "book_pdf/vertical_setter.h"

#include <array>

namespace book_pdf {

namespace {

constexpr char32_t kGeta = U'〓';
constexpr char32_t kReplacement = 0xFFFD;

// U+FF61-FF9F, the half-width katakana and their punctuation, as full
// width.
constexpr std::array<char16_t, 0x3F> kFullWidthKana = {
    u'。', u'「', u'」', u'、', u'・', u'ヲ', u'ァ', u'ィ', u'ゥ', u'ェ', u'ォ', u'ャ', u'ュ', u'ョ', u'ッ', u'ー',
    u'ア', u'イ', u'ウ', u'エ', u'オ', u'カ', u'キ', u'ク', u'ケ', u'コ', u'サ', u'シ', u'ス', u'セ', u'ソ', u'タ',
    u'チ', u'ツ', u'テ', u'ト', u'ナ', u'ニ', u'ヌ', u'ネ', u'ノ', u'ハ', u'ヒ', u'フ', u'ヘ', u'ホ', u'マ', u'ミ',
    u'ム', u'メ', u'モ', u'ヤ', u'ユ', u'ヨ', u'ラ', u'リ', u'ル', u'レ', u'ロ', u'ワ', u'ン', u'゛', u'゜',
};
constexpr char32_t kHalfVoiced = 0xFF9E;
constexpr char32_t kHalfSemiVoiced = 0xFF9F;

bool is_half_width_kana(char32_t c) { return c >= 0xFF61 && c <= 0xFF9F; }

// The kana with the mark joined, or 0 when the two do not join.
char32_t joined(char32_t kana, char32_t mark) {
  const bool ka_to_to = kana >= U'カ' && kana <= U'ト';
  // The ha row runs in threes of plain, voiced and semi-voiced kana, so the plain ones lie at
  // multiples of 3 from ハ: one further is バ, two further パ.
  const bool ha_row = kana >= U'ハ' && kana <= U'ホ' && (kana - U'ハ') % 3 == 0;
  if (mark == kHalfVoiced) {
    // The voiced forms of these three do not stand beside the plain ones in Unicode, so they are
    // named one by one.
    if (kana == U'ウ') return U'ヴ';
    if (kana == U'ワ') return U'ヷ';
    if (kana == U'ヲ') return U'ヺ';
    // In the full-width table the voiced kana follows its plain one.
    if ((ka_to_to && kana != U'ッ') || ha_row) return kana + 1;
  }
  if (mark == kHalfSemiVoiced && ha_row) return kana + 2;
  return 0;
}

bool is_half_width_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

// The next character of UTF-8 text at `i`, moving past it.
char32_t decode(std::string_view s, size_t& i) {
  const auto byte = [&s](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i);
  // The lead byte tells the length; 0 marks a byte that cannot begin a character, such as a stray
  // continuation byte.
  int length = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
  if (length == 0 || i + static_cast<size_t>(length) > s.size()) {
    // Only one byte is passed over on an error, so decoding moves on and can pick up again at the
    // next good lead byte.
    ++i;
    return kReplacement;
  }
  // The mask keeps the lead byte's payload. For E3 81 82 it is 0x0F, leaving 3; the two following
  // bytes add 6 bits each and give U+3042, あ.
  char32_t c = static_cast<char32_t>(length == 1 ? b : b & (0x7F >> length));
  for (int k = 1; k < length; ++k) {
    if ((byte(i + static_cast<size_t>(k)) & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    c = (c << 6) | static_cast<char32_t>(byte(i + static_cast<size_t>(k)) & 0x3F);
  }
  i += static_cast<size_t>(length);
  // Surrogates and values past U+10FFFF are no characters: the whole sequence becomes one U+FFFD.
  return c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? kReplacement : c;
}

}  // namespace

std::u32string characters_to_set(std::string_view utf8) {
  std::u32string out;
  // Enough without growing, as no byte gives more than one character.
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char32_t c = decode(utf8, i);
    if (c < 0x20 || c == 0x7F) continue;
    if (is_half_width_kana(c)) {
      if ((c == kHalfVoiced || c == kHalfSemiVoiced) && !out.empty()) {
        // For ｶﾞ the first character has already gone out as カ and is now changed to ガ. A mark
        // that does not join falls through to the table and stands by itself as ゛ or ゜.
        if (const char32_t j = joined(out.back(), c)) {
          out.back() = j;
          continue;
        }
      }
      c = kFullWidthKana[c - 0xFF61];
    }
    out += c;
  }
  return out;
}

// Only addresses are kept, so the fonts and tables must outlive the setter.
VerticalSetter::VerticalSetter(const ShapingFont& first, CidTable& first_ids, const ShapingFont* second,
                               CidTable* second_ids)
    : faces_{{&first, &first_ids}, {second, second_ids}}, buffer_(hb_buffer_create()) {}

VerticalSetter::~VerticalSetter() { hb_buffer_destroy(buffer_); }

void VerticalSetter::set(std::string_view utf8, SetLine& line) {
  line.glyphs.clear();
  line.length = 0;
  line.missing = 0;
  line.has_pair = false;
  chars_ = characters_to_set(utf8);
  const size_t n = chars_.size();

  font_of_.assign(n, 0);
  for (size_t i = 0; i < n; ++i) {
    // The first font wins wherever it has the character, even in the middle of text from the
    // second.
    if (faces_[0].font->glyph_of(chars_[i]) != 0) continue;
    if (faces_[1].font && faces_[1].font->glyph_of(chars_[i]) != 0) {
      font_of_[i] = 1;
      continue;
    }
    ++line.missing;
    // Replaced in chars_ itself, so the shaping and the text given back both see 〓. When neither
    // font has that either, the character stays with the first font.
    chars_[i] = kGeta;
    if (faces_[0].font->glyph_of(kGeta) == 0 && faces_[1].font && faces_[1].font->glyph_of(kGeta) != 0)
      font_of_[i] = 1;
  }

  size_t run = 0;
  for (size_t i = 0; i < n;) {
    // Exactly two digits: in "123" the first is refused for the digit after the next, the second
    // for the digit before it. Both must come from one font, since set_pair() works with a single
    // face.
    const bool pair = i + 1 < n && is_half_width_digit(chars_[i]) && is_half_width_digit(chars_[i + 1]) &&
                      (i == 0 || !is_half_width_digit(chars_[i - 1])) &&
                      (i + 2 == n || !is_half_width_digit(chars_[i + 2])) && font_of_[i] == font_of_[i + 1];
    if (pair) {
      // What stands before the pair is shaped first to keep the order. In 平成12年 the run 0-2 is
      // shaped, the pair is set at 2, and a new run begins at 4.
      shape_run(run, i, font_of_[run], line);
      set_pair(i, font_of_[i], line);
      i += 2;
      run = i;
    } else if (font_of_[i] != font_of_[run]) {
      shape_run(run, i, font_of_[run], line);
      run = i++;
    } else {
      ++i;
    }
  }
  // The last run has no change of font or pair after it to end it; after a pair at the very end
  // there is none left.
  if (run < n) shape_run(run, n, font_of_[run], line);
  // Filled only for a line with a pair, so has_pair must be checked before the text is used.
  if (line.has_pair) line.text = chars_;
}

void VerticalSetter::shape_run(size_t from, size_t to, uint8_t font, SetLine& line) {
  if (from >= to) return;
  const Face& face = faces_[font];
  hb_buffer_clear_contents(buffer_);
  // The whole line is handed over with the run marked inside it, so the shaper sees the
  // neighbouring characters, and cluster numbers count from the start of chars_.
  hb_buffer_add_utf32(buffer_, reinterpret_cast<const uint32_t*>(chars_.data()), static_cast<int>(chars_.size()),
                      static_cast<unsigned>(from), static_cast<int>(to - from));
  hb_buffer_set_direction(buffer_, HB_DIRECTION_TTB);
  hb_buffer_set_language(buffer_, hb_language_from_string("ja", 2));
  // Fills in the script alone: direction and language are already set and are left as they are.
  hb_buffer_guess_segment_properties(buffer_);
  hb_shape(face.font->font(), buffer_, nullptr, 0);

  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &count);
  for (unsigned g = 0; g < count; ++g) {
    // The characters of the glyph's cluster go with its first glyph.
    const size_t start = info[g].cluster;
    // A cluster ends where the next one begins, or at the end of the run: with clusters 0 and 2 in
    // a run of 3, the first covers characters 0 and 1.
    size_t end = to;
    for (unsigned k = g + 1; k < count; ++k)
      if (info[k].cluster != info[g].cluster) {
        end = info[k].cluster > start ? info[k].cluster : to;
        break;
      }
    const bool first_of_cluster = g == 0 || info[g - 1].cluster != info[g].cluster;
    // Further glyphs of a cluster get no text, or copying would give its characters more than
    // once.
    const std::u32string_view text =
        first_of_cluster ? std::u32string_view(chars_).substr(start, end - start) : std::u32string_view();
    // After shaping, codepoint holds a glyph number and no longer a character.
    const uint16_t cid = face.ids->upright(info[g].codepoint, text);
    const CidMetrics& m = face.ids->entries()[cid].metrics;
    SetGlyph glyph;
    glyph.font = font;
    glyph.cid = cid;
    // Only the difference from the CID's own metrics is kept: a y_advance of -1000 against a w1y
    // of -1000 leaves 0.
    glyph.extra_advance = pos[g].y_advance - m.w1y;
    glyph.raise = pos[g].y_offset + m.vy;
    line.glyphs.push_back(glyph);
    line.length -= pos[g].y_advance;
  }
}

void VerticalSetter::set_pair(size_t at, uint8_t font, SetLine& line) {
  const Face& face = faces_[font];
  // Both glyphs exist in this face: a digit missing from both fonts has already become 〓 and
  // cannot be in a pair.
  const uint32_t first = face.font->glyph_of(chars_[at]);
  const uint32_t second = face.font->glyph_of(chars_[at + 1]);
  const int first_width = face.font->h_advance(first);
  const int width = first_width + face.font->h_advance(second);
  int x = 0, first_baseline = 0, second_baseline = 0;
  face.font->v_origin(first, x, first_baseline);
  face.font->v_origin(second, x, second_baseline);
  // The higher of the two origins serves both digits, so that they stand on one baseline.
  const int baseline = first_baseline > second_baseline ? first_baseline : second_baseline;
  const std::u32string_view chars(chars_);
  line.glyphs.push_back(
      {font, face.ids->paired(first, GlyphForm::pair_first, width, first_width, baseline, chars.substr(at, 1)), 0, 0});
  line.glyphs.push_back({font, face.ids->paired(second, GlyphForm::pair_second, width, first_width, baseline,
                                                chars.substr(at + 1, 1)),
                         0, 0});
  // Two glyphs but one step of a full em, which is why their own extra advances are 0.
  line.length += 1000;
  line.has_pair = true;
}

}  // namespace book_pdf
