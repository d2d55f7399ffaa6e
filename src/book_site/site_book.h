// A book as a static web site in a folder: no server needed, nothing
// fetched from elsewhere, the pages readable from file:// and on a phone.
#pragma once

#include <string>

#include "book/book.h"

namespace book_site {

// Writes the site into `folder` (site_folder.h); false with `error` set.
bool write_site(const book::Book& book, const std::string& title, const std::string& folder, std::string& error);

}  // namespace book_site
