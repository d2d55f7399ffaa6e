// The names of the files a month and a picture become, the same in the
// e-book and on the site: numbered from 1 and padded, so they sort in the
// book's order.
#pragma once

#include <string>

namespace book_html {

// "month-001" for the first month (no extension: the forms differ).
std::string month_stem(size_t month);
// "images/picture-001.png" for picture 0 of Book::pictures.
std::string picture_path(int picture);

}  // namespace book_html
