// The e-book's identifier: a UUID made from the contents of the book, so
// the same collections give the same identifier on every run and a
// reading system knows a book it has seen.
#pragma once

#include <string>

#include "book/book.h"

namespace book_epub {

// "urn:uuid:" and a version-8 (hash-based) UUID of the months' titles,
// haiku, pen names, breaks and pictures.
std::string book_identifier(const book::Book& book);

}  // namespace book_epub
