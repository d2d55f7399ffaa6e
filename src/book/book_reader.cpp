/*
 * Builds a book from a list of collection paths, one month at a time. Each month is parsed first,
 * then its tagged pictures are looked up and appended to the book's shared picture list, and then
 * the month is moved into the book. The map from host path to picture index lives for the whole
 * call, so a file tagged in several months is decoded once.
 */
#include "book/book_reader.h"

#include <map>

#include "book/collection_reader.h"
#include "book/picture_search.h"

namespace book {

namespace {

// Finds and reads the picture of every tagged entry of the month.
void attach_pictures(Month& month, Book& book, std::map<std::string, int>& by_path) {
  for (Entry& entry : month.entries) {
    if (entry.picture_name.empty()) continue;
    const std::string shown = text_of_sjis(entry.picture_name).utf8;
    const std::optional<std::string> path = find_picture(entry.picture_name, month.file);
    if (!path) {
      book.notes.push_back(month.file + ": picture " + shown + " not found");
      continue;
    }
    // The map also holds -1 for a file that failed to read, so a second tag naming it gets no
    // picture and adds no second note.
    if (auto known = by_path.find(*path); known != by_path.end()) {
      entry.picture = known->second;
      continue;
    }
    Picture picture{*path, {}};
    std::string reason;
    if (!read_picture(*path, entry.picture_name, picture.image, reason)) {
      book.notes.push_back(*path + ": " + reason);
      by_path[*path] = -1;
      continue;
    }
    // The index is taken before the push: with two pictures already held, the new one is number 2.
    entry.picture = static_cast<int>(book.pictures.size());
    by_path[*path] = entry.picture;
    book.pictures.push_back(std::move(picture));
  }
}

}  // namespace

bool read_book(const std::vector<std::string>& collections, Book& book, std::string& error) {
  std::map<std::string, int> by_path;
  for (const std::string& path : collections) {
    Month month;
    std::string reason;
    // Months read before a failing collection stay in `book`; it is not emptied on failure.
    switch (read_collection_file(path, month, reason)) {
      case ReadOutcome::unreadable:
        error = path + ": cannot be read (" + reason + ")";
        return false;
      case ReadOutcome::not_collection:
        error = path + ": not a collection (its first line is no 【…】 header)";
        return false;
      case ReadOutcome::read:
        break;
    }
    attach_pictures(month, book, by_path);
    book.months.push_back(std::move(month));
  }
  return true;
}

}  // namespace book
