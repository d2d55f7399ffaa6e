// The container of an e-book, a ZIP made with libzip: "mimetype" first,
// stored, with no extra field, so a reading system can tell the file by
// its first bytes; the rest as each file asks.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "book_epub/epub_documents.h"

namespace book_epub {

// The bytes of the container, every file dated `modified`; false with
// `error` set when libzip fails.
bool epub_container(const std::vector<EpubFile>& files, std::time_t modified, std::string& bytes,
                    std::string& error);

}  // namespace book_epub
