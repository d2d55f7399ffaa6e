/*
 * Makes names from a stem and a number counted from 1. Three digits is the least width, not a
 * limit: 7 gives "007", 1000 stays "1000".
 */
#include "book_html/page_names.h"

#include <cstdio>

namespace book_html {

namespace {

std::string numbered(const char* stem, size_t n) {
  char name[64];
  std::snprintf(name, sizeof name, "%s-%03zu", stem, n);
  return name;
}

}  // namespace

std::string month_stem(size_t month) { return numbered("month", month + 1); }

std::string picture_path(int picture) {
  return numbered("images/picture", static_cast<size_t>(picture) + 1) + ".png";
}

}  // namespace book_html
