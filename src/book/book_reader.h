// A book from collection files: each a month, in the order given, with the
// pictures its tags name found and read once each.
#pragma once

#include <string>
#include <vector>

#include "book/book.h"

namespace book {

// Reads every collection; false at the first that cannot be read or is no
// collection, with `error` naming it. A picture that cannot be had is no
// failure: its haiku stands without it and a note says why.
bool read_book(const std::vector<std::string>& collections, Book& book, std::string& error);

}  // namespace book
