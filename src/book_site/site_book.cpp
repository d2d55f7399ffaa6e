/*
 * Makes the site's files in memory first, so a picture that fails ends the run before the folder
 * is touched.
 */
#include "book_site/site_book.h"

#include "book_site/site_folder.h"
#include "book_site/site_pages.h"

namespace book_site {

bool write_site(const book::Book& book, const std::string& title, const std::string& folder, std::string& error) {
  std::vector<SiteFile> files;
  if (!site_files(book, title, files, error)) return false;
  return write_site_folder(folder, files, error);
}

}  // namespace book_site
