/*
 * Builds the whole e-book in memory, first its files and then the ZIP around them. Nothing reaches
 * `out` until both have succeeded, and flushing and closing the stream are left to the caller.
 */
#include "book_epub/epub_book.h"

#include <cerrno>
#include <cstring>

#include "book_epub/epub_container.h"

namespace book_epub {

bool write_epub(const book::Book& book, const EpubMetadata& metadata, FILE* out, std::string& error) {
  std::vector<EpubFile> files;
  if (!epub_files(book, metadata, files, error)) return false;
  std::string bytes;
  if (!epub_container(files, metadata.modified, bytes, error)) return false;
  if (std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) {
    error = std::string("cannot be written (") + std::strerror(errno) + ")";
    return false;
  }
  return true;
}

}  // namespace book_epub
