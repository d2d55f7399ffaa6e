// One picture haiku on the screen: the picture file named by a
// tag line in the graphic planes with its own palette, the haiku and its
// pen name in a vertical column beside it, until a key; then the book and
// the text screen come back.
#pragma once

#include <string>

// The text after "GAZOU=" in a tag line, up to its line feed; empty when the
// line holds no tag.
std::string picture_name_of(const char* tag_line);

// 1 when the picture cannot be shown (no such file, a name that is no
// .KRC or .HGR, a header the screen cannot hold; nothing is drawn), else 0
// once it has been shown and put away. A name without a directory is looked
// for in the program's current directory, then in the directory of the
// chosen collection.
int show_picture_haiku(const char* tag_line, const char* haiku_line);

// The vertical substitute of the character whose lead byte is 0x81 and
// whose trail byte `trail` points at, with a terminating zero, in `cell`;
// a character without one keeps its own code.
void picture_vertical_form(const char* trail, char cell[3]);
