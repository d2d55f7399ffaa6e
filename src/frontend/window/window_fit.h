// How large the 640x400 picture is drawn: the window's starting size for a
// desktop, and where and how large the picture stands in a surface.
//
// A whole scale keeps every dot the same block of pixels, and stays where
// it fills most of the room: the largest whole factor that fits is at least
// 3/4 of the fitting one. Elsewhere, and always on the whole screen (full
// screen, a maximised window), the picture is as large as its 8:5 shape
// lets it be.
#pragma once

namespace frontend {

constexpr int kMaxWindowScale = 8;

// Room a window manager's title bar and borders take around the picture.
constexpr int kDecorationWidth = 16;
constexpr int kDecorationHeight = 64;

struct PictureSize {
  int width = 0;
  int height = 0;
  bool operator==(const PictureSize&) const = default;
};

// The window's size on a desktop whose usable area is `width` x `height`,
// for the launcher's scale (a whole factor, kScaleAutomatic or kScaleFit):
// the picture as place_picture() draws it in that area less the
// decorations; a whole factor N as it is, whatever the desktop.
PictureSize starting_window_size(int width, int height, int scale);

// The picture in a surface of `width` x `height`, centred on black. A
// whole factor N stays N (less where it does not fit); kScaleFit always
// fits; kScaleAutomatic keeps the whole factor that fills most of the
// surface, unless the surface is the whole screen (`whole_screen`). Never
// less than 640x400: in a smaller surface the picture's top left shows.
struct PicturePlace {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PicturePlace&) const = default;
};
PicturePlace place_picture(int width, int height, int scale, bool whole_screen);

}  // namespace frontend
