/*
 * Writes the content stream of a page, turning lines from the vertical setter into PDF text
 * operators. write() opens one text object, lets the page's kind choose what fills it, adds the
 * page number and closes it. Rules and pictures are gathered in graphics_ meanwhile and follow the
 * text, since their operators may not stand inside a text object. All text goes through column(),
 * which remembers the font and size in force. The line buffers are reused, so a line must be
 * written out before its buffer is set again.
 */
#include "book_pdf/page_content.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "book_pdf/utf16_hex.h"

namespace book_pdf {

namespace {

constexpr const char* kKanjiDigits[] = {"〇", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
// Pictures take at most this share of the column's length, the haiku the rest.
constexpr double kPictureShare = 0.55;

// A number as content streams take it: at most two decimals, no trailing
// zeros.
void put_number(std::string& out, double v) {
  // Rounding comes before the sign is looked at, so -0.004 gives "0" and not "-0". 12.5 becomes
  // 1250 hundredths and is written "12.5"; 3.07 keeps its inner zero.
  long hundredths = std::lround(v * 100);
  if (hundredths < 0) {
    out += '-';
    hundredths = -hundredths;
  }
  out += std::to_string(hundredths / 100);
  if (const long rest = hundredths % 100) {
    out += '.';
    out += static_cast<char>('0' + rest / 10);
    if (rest % 10) out += static_cast<char>('0' + rest % 10);
  }
}

void put_cid(std::string& out, uint16_t cid) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '<';
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(cid >> shift) & 0xF];
  out += '>';
}

// Digit for digit, without signs for tens or hundreds: 12 is 一二 and 105 is 一〇五.
std::string kanji_number(uint32_t n) {
  const std::string digits = std::to_string(n);
  std::string out;
  for (char d : digits) out += kKanjiDigits[d - '0'];
  return out;
}

// The size at which `line` fills at most `length` points, `size` at most.
double fitting_size(const SetLine& line, double size, double length) {
  // Line lengths are in thousandths of the text size. A line of 20000 at 12 points needs 240
  // points; where 200 are free the size drops to 10. An empty line would divide by zero.
  if (line.length <= 0) return size;
  return std::min(size, length * 1000.0 / line.length);
}

}  // namespace

int picture_scale(const PictureImage& image, double width, double height) {
  const double across = width / (image.width * kPrinterDot);
  const double down = height / (image.height * kPrinterDot);
  // The tighter direction decides, rounded down: 640 dots take 76.8 points at scale 1, so 300
  // points allow 3.9 and give 3. The minimum of 1 holds even where the picture is larger than the
  // space.
  return std::max(1, static_cast<int>(std::floor(std::min(across, down))));
}

PageContent::PageContent(const book::Book& book, const PageDesign& design, VerticalSetter& setter, std::string title)
    : book_(book), design_(design), setter_(setter), title_(std::move(title)) {}

void PageContent::column(double x, double top, double size, const SetLine& line) {
  missing_ += line.missing;
  if (line.glyphs.empty()) return;
  std::string& out = *text_;
  bool in_array = false;
  const auto close_array = [&] {
    if (in_array) out += "] TJ\n";
    in_array = false;
  };
  // Its characters whole for text extraction: a marked-content span with
  // the text it stands for (UTF-16BE).
  if (line.has_pair) {
    out += "/Span << /ActualText <FEFF";
    out += utf16_hex(line.text);
    out += "> >> BDC\n";
  }
  bool placed = false;
  for (const SetGlyph& g : line.glyphs) {
    // A font change cannot stand inside a TJ array, so an open array is closed first. Columns that
    // keep the font and size need no new Tf.
    if (g.font != font_ || size != size_) {
      close_array();
      out += "/F";
      // One character only, so font numbers must stay within 0 to 9.
      out += static_cast<char>('0' + g.font);
      out += ' ';
      put_number(out, size);
      out += " Tf\n";
      font_ = g.font;
      size_ = size;
    }
    // Set once a column: after that each glyph's vertical advance moves the position on, across
    // font changes too.
    if (!placed) {
      out += "1 0 0 1 ";
      put_number(out, x);
      out += ' ';
      put_number(out, top);
      out += " Tm\n";
      placed = true;
    }
    if (!in_array) out += '[';
    in_array = true;
    if (g.raise != 0) out += std::to_string(-g.raise);
    put_cid(out, g.cid);
    // TJ subtracts its numbers from the position. With raise 100 and extra_advance -50, the -100
    // before the glyph lifts it by 100 and the 150 after it moves down by 150, leaving a net 50
    // down.
    if (g.raise - g.extra_advance != 0) out += std::to_string(g.raise - g.extra_advance);
  }
  close_array();
  if (line.has_pair) out += "EMC\n";
}

void PageContent::haiku_column(double x, double top, const book::Entry& entry) {
  const double length = top - design_.column_foot;
  // The pen name is set and sized first, at most a third of the column, because the haiku gets
  // only what it and the gap leave.
  setter_.set(entry.pen.utf8, pen_);
  const double pen_size = fitting_size(pen_, design_.pen_size, length / 3);
  const double pen_length = pen_.length * pen_size / 1000;
  setter_.set(entry.text.utf8, line_);
  column(x, top, fitting_size(line_, design_.size, length - pen_length - design_.gap), line_);
  // Starts its own length above the foot, so the pen name ends at the foot whatever its size.
  column(x, design_.column_foot + pen_length, pen_size, pen_);
}

void PageContent::rule(double x, double top, double length) {
  // q and Q keep the line width from reaching the drawings that follow.
  graphics_ += "q 0.5 w ";
  put_number(graphics_, x);
  graphics_ += ' ';
  put_number(graphics_, top);
  graphics_ += " m ";
  put_number(graphics_, x);
  graphics_ += ' ';
  put_number(graphics_, top - length);
  graphics_ += " l S Q\n";
}

void PageContent::title_page() {
  setter_.set(title_, line_);
  // Starting 15% down and filling at most 70% leaves at least 15% of the column free below the
  // title.
  const double top = design_.column_top - design_.column_length() * 0.15;
  const double length = design_.column_length() * 0.7;
  column(design_.block_middle(1), top, fitting_size(line_, design_.book_title_size, length), line_);
}

void PageContent::picture_page(const PagePlan& page, uint32_t index) {
  const book::Entry& entry = book_.months[page.month].entries[page.first];
  const PictureImage& image = book_.pictures[static_cast<size_t>(entry.picture)].image;
  const int number = static_cast<int>(index + 1);
  const double block = design_.columns * design_.pitch;
  const double scale = picture_scale(image, block, design_.column_length() * kPictureShare) * kPrinterDot;
  const double width = image.width * scale, height = image.height * scale;
  const double left = design_.block_middle(number) - width / 2;
  graphics_ += "q ";
  // An image is drawn in a unit square with its origin at the lower left, so the matrix stretches
  // it to width by height and places its bottom edge, not its top.
  for (double v : {width, 0.0, 0.0, height, left, design_.column_top - height}) {
    put_number(graphics_, v);
    graphics_ += ' ';
  }
  graphics_ += "cm /" + picture_resource(entry.picture) + " Do Q\n";
  if (!entry.text.utf8.empty())
    haiku_column(design_.block_middle(number), design_.column_top - height - design_.size * 1.5, entry);
}

void PageContent::write(const PagePlan& page, uint32_t index, std::string& out) {
  out.clear();
  graphics_.clear();
  text_ = &out;
  // A new stream has no font selected. -1 matches no font, so the first column is sure to write
  // its Tf.
  font_ = -1;
  size_ = 0;
  const int number = static_cast<int>(index + 1);
  out += "BT\n";
  if (page.kind == PageKind::title) {
    title_page();
  } else if (page.kind == PageKind::picture) {
    picture_page(page, index);
  } else {
    const book::Month& month = book_.months[page.month];
    int k = 0;
    if (page.month_title) {
      setter_.set(month.title.utf8, line_);
      column(design_.column_x(number, 0), design_.column_top,
             fitting_size(line_, design_.title_size, design_.column_length()), line_);
      k = kTitleColumns;
    }
    // `k` counts columns from the right, after those the month's title took. A page break uses up
    // a column just as a haiku does.
    for (uint32_t e = page.first; e < page.first + page.count; ++e, ++k) {
      const book::Entry& entry = month.entries[e];
      const double x = design_.column_x(number, k);
      if (entry.kind == book::EntryKind::page_break)
        rule(x, design_.column_top - design_.size * 2, design_.size * 3);
      else
        haiku_column(x, design_.column_top, entry);
    }
  }
  if (page.kind != PageKind::title) {
    setter_.set(kanji_number(index + 1), line_);
    // The number starts where the columns end and runs down into the lower margin.
    column(design_.number_x(number), design_.column_foot, design_.number_size, line_);
  }
  out += "ET\n";
  out += graphics_;
  // It points at the caller's string, so it is not kept beyond this call.
  text_ = nullptr;
}

}  // namespace book_pdf
