// The open book behind the text screen: two pages, a spine, stacked page
// edges at the bottom and on the left.
#include "graphics/lio.h"
#include "graphics/page_frame.h"
#include "graphics/palette.h"

namespace {

constexpr int kLineColour = 15;
constexpr int kPageColour = 10;

struct FrameLine {
  int x1, y1, x2, y2;
};

constexpr FrameLine kFrameLines[] = {
    {40, 15, 290, 15},    {290, 15, 323, 23},   {323, 23, 356, 15},   {356, 15, 605, 15},
    {605, 15, 605, 370},  {605, 370, 356, 370}, {356, 370, 323, 378}, {323, 378, 290, 370},
    {290, 370, 40, 370},  {40, 370, 40, 15},    {323, 23, 323, 378},  {38, 17, 38, 372},
    {36, 19, 36, 374},    {34, 21, 34, 376},    {32, 23, 32, 378},    {38, 372, 298, 372},
    {36, 374, 306, 374},  {34, 376, 314, 376},  {32, 378, 323, 378},  {348, 372, 603, 372},
    {340, 374, 601, 374}, {332, 376, 599, 376}, {323, 378, 597, 378},
};

}  // namespace

void draw_page_frame() {
  palette_black();
  // Everything above the bottom 16 dot rows, which belong to the colour editor.
  lio_line(0, 0, 639, 383, 0, kFilledBox, 1, 0);
  for (const FrameLine& l : kFrameLines) lio_line(l.x1, l.y1, l.x2, l.y2, kLineColour, kLine);
  lio_paint(160, 200, kPageColour, kLineColour);
  lio_paint(460, 200, kPageColour, kLineColour);
}
