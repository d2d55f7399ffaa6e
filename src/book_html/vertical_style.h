// The stylesheet of a vertical page, shared by the e-book and the site:
// columns from right to left, digits across the column, pictures dot for
// dot.
#pragma once

namespace book_html {

extern const char kVerticalStyle[];

}  // namespace book_html
