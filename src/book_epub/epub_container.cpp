/*
 * Packs a list of files into a ZIP held in memory. A growable buffer source takes the archive, the
 * files are added in list order, closing the archive does the writing, and the bytes are then read
 * back from the same source. Ownership moves between source and archive on the way, so each
 * failure path frees just what it still holds.
 */
#include "book_epub/epub_container.h"

#include <zip.h>

namespace book_epub {

namespace {

// The text belongs to the error object, so it is copied before the object is ended.
std::string zip_message(zip_error_t* error) {
  std::string message = zip_error_strerror(error);
  zip_error_fini(error);
  return message;
}

// Adds the files to an archive opened on `source`; false with `error` set.
bool add_files(zip_t* archive, const std::vector<EpubFile>& files, std::time_t modified, std::string& error) {
  for (const EpubFile& file : files) {
    // The last 0 leaves the bytes with `file`: libzip does not copy them and reads them when the
    // archive is closed, so `files` must stay unchanged until then.
    zip_source_t* data = zip_source_buffer(archive, file.bytes.data(), file.bytes.size(), 0);
    if (!data) {
      error = zip_strerror(archive);
      return false;
    }
    const zip_int64_t index = zip_file_add(archive, file.name.c_str(), data, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // A successful add hands the source to the archive; a failed one does not, so it is freed
      // here.
      zip_source_free(data);
      error = zip_strerror(archive);
      return false;
    }
    const auto at = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(archive, at, file.compressed ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) != 0 ||
        zip_file_set_mtime(archive, at, modified, 0) != 0) {
      error = zip_strerror(archive);
      return false;
    }
  }
  return true;
}

// The bytes libzip wrote into the buffer source.
bool read_source(zip_source_t* source, std::string& bytes, std::string& error) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_source_stat(source, &stat) != 0 || zip_source_open(source) != 0) {
    error = zip_error_strerror(zip_source_error(source));
    return false;
  }
  bytes.resize(static_cast<size_t>(stat.size));
  const zip_int64_t read = zip_source_read(source, bytes.data(), stat.size);
  zip_source_close(source);
  // The size is known from the stat, so a short read is a failure too.
  if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) {
    error = "the container could not be read back";
    return false;
  }
  return true;
}

}  // namespace

bool epub_container(const std::vector<EpubFile>& files, std::time_t modified, std::string& bytes,
                    std::string& error) {
  zip_error_t zerror;
  zip_error_init(&zerror);
  zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &zerror);
  if (!source) {
    error = zip_message(&zerror);
    return false;
  }
  zip_t* archive = zip_open_from_source(source, ZIP_TRUNCATE, &zerror);
  if (!archive) {
    // A failed open has not taken the source over.
    zip_source_free(source);
    error = zip_message(&zerror);
    return false;
  }
  zip_error_fini(&zerror);
  // The source outlives the archive: its bytes are read after the close.
  zip_source_keep(source);
  // Two references to the source are held from here: the archive's, given up by zip_close or
  // zip_discard, and this function's, given up by zip_source_free on each way out.
  if (!add_files(archive, files, modified, error)) {
    zip_discard(archive);
    zip_source_free(source);
    return false;
  }
  if (zip_close(archive) != 0) {
    // The message is copied while the archive still exists. A failed close leaves the archive
    // open, so it has to be discarded.
    error = zip_strerror(archive);
    zip_discard(archive);
    zip_source_free(source);
    return false;
  }
  const bool ok = read_source(source, bytes, error);
  zip_source_free(source);
  return ok;
}

}  // namespace book_epub
