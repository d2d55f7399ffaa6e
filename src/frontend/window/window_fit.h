// How large the 640x400 picture is drawn: the window's starting scale for a
// desktop, and where the picture sits in a window of any size.
#pragma once

namespace frontend {

constexpr int kMaxWindowScale = 8;

// Room a window manager's title bar and borders take around the picture.
constexpr int kDecorationWidth = 16;
constexpr int kDecorationHeight = 64;

// The largest whole scale whose window, decorations included, fits a usable
// desktop area of `width` x `height`; 1 when not even that fits.
int scale_to_fit(int width, int height);

// The picture in a surface: the largest whole multiple that fits, centred;
// the rest is black bars. Scale 1 at the top left when the surface is
// smaller than the picture.
struct PicturePlace {
  int scale = 1;
  int x = 0;
  int y = 0;
};
PicturePlace place_picture(int width, int height);

}  // namespace frontend
