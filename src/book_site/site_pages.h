// The pages of the site, each as the text it holds: index.html with the
// months by year and the search box, a vertical page a month, the
// pen-name index, the stylesheet and the search index.
#pragma once

#include <string>
#include <vector>

#include "book/book.h"

namespace book_site {

struct SiteFile {
  std::string name;  // its path in the site's folder
  std::string bytes;
};

// Every file of the site; false with `error` set when a picture cannot be
// made a PNG. `title` empty: from the months' titles.
bool site_files(const book::Book& book, const std::string& title, std::vector<SiteFile>& files, std::string& error);

// The year a month's title begins with ("91年" of "91年04月投句一覧"),
// empty when it begins with none.
std::string year_of(const std::string& title);

}  // namespace book_site
