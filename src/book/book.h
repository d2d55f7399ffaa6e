// The model of a book: the months of one or more collections, in the order
// given, each with its haiku, pictures and breaks as the collection holds
// them. The PDF, e-book and site writers all set a book from this; none of
// them reads a collection itself.
#pragma once

#include <string>
#include <vector>

#include "pictures/picture_file.h"

namespace book {

// Text as the collection holds it (Shift-JIS) and as today's tools take it
// (UTF-8). A byte that no Shift-JIS character has becomes 〓 in the UTF-8.
struct Text {
  std::string sjis;
  std::string utf8;
};
Text text_of_sjis(std::string_view sjis);

enum class EntryKind {
  haiku,  // a haiku line, perhaps with its picture
  page_break,  // a "$$$$$" line
};

struct Entry {
  EntryKind kind = EntryKind::haiku;
  Text text;  // the haiku, its padding trimmed
  Text pen;   // the pen name, without its brackets and padding
  // The picture a "GAZOU=" tag pairs with this haiku: its name as the tag
  // gives it (Shift-JIS) and its place in Book::pictures, -1 when there is
  // none or it could not be read.
  std::string picture_name;
  int picture = -1;
};

struct Month {
  Text title;        // the header line without its brackets
  std::string file;  // the collection's path as it was given
  std::vector<Entry> entries;
};

struct Picture {
  std::string path;  // the host file it was read from
  PictureImage image;
};

struct Book {
  std::vector<Month> months;
  std::vector<Picture> pictures;  // each file once, however often it is named
  // What was passed over on the way (a picture not found or not readable),
  // for the user.
  std::vector<std::string> notes;
};

// The title a book gets when none is asked for, the same in every form:
// the month's title, or the first and the last joined by "〜".
std::string default_title(const Book& book);

}  // namespace book
