// Which font files set the book: the one asked for, else IPAex Mincho as
// fontconfig finds it; and Noto Serif CJK, where it is installed, for the
// characters the first lacks.
#pragma once

#include <optional>
#include <string>

namespace book_pdf {

struct FontFile {
  std::string path;
  unsigned index = 0;  // the face in a collection (.ttc)
};

// The installed font of this family, by fontconfig; nullopt when it has
// none of that name (fontconfig's nearest other font does not count).
std::optional<FontFile> installed_font(const std::string& family);

// IPAex Mincho, from Debian's fonts-ipaexfont-mincho.
inline constexpr const char* kDefaultFamily = "IPAexMincho";
// The font of the characters the first one lacks.
inline constexpr const char* kSecondFamily = "Noto Serif CJK JP";

}  // namespace book_pdf
