// The content stream of one page: the columns of text set by the vertical
// setter, the rules of the breaks, the picture, the page number in kanji
// numerals at the foot of the outer margin.
#pragma once

#include <string>

#include "book/book.h"
#include "book_pdf/page_design.h"
#include "book_pdf/page_plan.h"
#include "book_pdf/vertical_setter.h"

namespace book_pdf {

// The size a picture is drawn at: a whole number of 600 dpi printer dots
// for each of its dots, as many as fit the space (at least one).
inline constexpr double kPrinterDot = 72.0 / 600.0;
int picture_scale(const PictureImage& image, double width, double height);

class PageContent {
 public:
  PageContent(const book::Book& book, const PageDesign& design, VerticalSetter& setter, std::string title);

  // The page `index` (0 the title page; its number is index + 1) into `out`.
  void write(const PagePlan& page, uint32_t index, std::string& out);

  // Characters neither font had, over every page written so far.
  long missing() const { return missing_; }

  // The name of picture `k` among a page's resources.
  static std::string picture_resource(int k) { return "Im" + std::to_string(k); }

 private:
  // A column from `top` down at `size` (with nothing of it changing sizes).
  void column(double x, double top, double size, const SetLine& line);
  void haiku_column(double x, double top, const book::Entry& entry);
  void title_page();
  void picture_page(const PagePlan& page, uint32_t index);
  void rule(double x, double top, double length);

  const book::Book& book_;
  const PageDesign& design_;
  VerticalSetter& setter_;
  std::string title_;
  long missing_ = 0;

  std::string* text_ = nullptr;  // the text objects of the page
  std::string graphics_;         // rules and pictures, after the text
  SetLine line_, pen_;
  int font_ = -1;
  double size_ = 0;
};

}  // namespace book_pdf
