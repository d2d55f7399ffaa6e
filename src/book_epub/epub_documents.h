// The files of an e-book, each as the text it holds: the month pages, the
// navigation document (目次), the pen-name index (作者別索引), the
// stylesheet and the package document that lists them all.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "book/book.h"

namespace book_epub {

struct EpubFile {
  std::string name;  // its path in the container
  std::string bytes;
  bool compressed = true;
};

struct EpubMetadata {
  std::string title;  // empty: from the months' titles
  std::time_t modified = 0;
};

// Every file of the container in its order, "mimetype" first and stored.
// False with `error` set when a picture cannot be made a PNG.
bool epub_files(const book::Book& book, const EpubMetadata& metadata, std::vector<EpubFile>& files,
                std::string& error);

// The path in the container of month `m`'s page, of picture `n`.
// The path in the package of month `m`'s page, of picture `n`.
std::string month_file(size_t m);
std::string picture_file(int n);

}  // namespace book_epub
