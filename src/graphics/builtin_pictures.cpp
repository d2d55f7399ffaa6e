// The six pictures built into the program: the title banners and the poet
// of the file selector with its animation frames.
#include "graphics/builtin_pictures.h"

#include "graphics/art/builtin_picture_data.h"
#include "graphics/lio.h"

namespace {

void draw_picture(const BuiltinPicture& picture, int x, int y) {
  lio_color1(0xFF, 0xFF, 0xFF, 2);
  lio_put(x, y, picture.data, picture.length, 0, 0, 0, 0);
  for (int i = 0; i < 16; ++i) lio_color2(i, picture.palette[i]);
}

}  // namespace

void draw_title_banner(int x, int y) { draw_picture(picture_title_banner, x, y); }
void draw_circle_banner(int x, int y) { draw_picture(picture_circle_banner, x, y); }
void draw_poet(int x, int y) { draw_picture(picture_poet, x, y); }
void draw_poet_detail(int x, int y) { draw_picture(picture_poet_detail, x, y); }
void draw_poet_dozing(int x, int y) { draw_picture(picture_poet_dozing, x, y); }
void draw_bubble(int x, int y) { draw_picture(picture_bubble, x, y); }
