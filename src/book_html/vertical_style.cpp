#include "book_html/vertical_style.h"

namespace book_html {

// -epub-writing-mode for the reading systems of EPUB 3.0, -webkit- for
// the older engines that many of them run on.
const char kVerticalStyle[] = R"(html {
  -epub-writing-mode: vertical-rl;
  -webkit-writing-mode: vertical-rl;
  writing-mode: vertical-rl;
}
body {
  margin: 1em;
  font-family: serif;
  line-height: 1.8;
}
h1.month {
  font-size: 1.2em;
  margin: 0 0 0 1.5em;
}
p.haiku {
  margin: 0 0 0 0.6em;
}
p.haiku .pen {
  display: block;
  text-align: end;
  font-size: 0.85em;
}
.tcy {
  -epub-text-combine: horizontal;
  -webkit-text-combine: horizontal;
  text-combine-upright: all;
}
figure.picture {
  margin: 0 0 0 0.6em;
}
figure.picture img {
  image-rendering: crisp-edges;
  image-rendering: pixelated;
}
div.page-break {
  break-after: page;
  page-break-after: always;
}
)";

}  // namespace book_html
