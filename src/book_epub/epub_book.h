// A book as an EPUB 3 e-book in vertical writing: a page a month, the
// navigation document and the pen-name index, the pictures as PNG, all in
// a container made with libzip.
#pragma once

#include <cstdio>
#include <string>

#include "book/book.h"
#include "book_epub/epub_documents.h"

namespace book_epub {

// Writes the e-book to `out`; false with `error` set when that fails.
bool write_epub(const book::Book& book, const EpubMetadata& metadata, FILE* out, std::string& error);

}  // namespace book_epub
