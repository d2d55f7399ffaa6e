/*
 * Hashes a book's contents into 128 bits and prints them as a UUID. Titles, entries and pictures
 * are fed in a fixed order, and changing what is fed or its order gives existing books new
 * identifiers. File paths, picture names and notes are left out, so they do not affect the result
 * by themselves.
 */
#include "book_epub/epub_identifier.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace book_epub {

namespace {

// Two FNV-1a streams of different seeds make the 128 bits; no secret is
// kept, only sameness.
class ContentHash {
 public:
  // Each byte is xored in and the sum multiplied modulo 2^64. The unsigned cast matters: a byte
  // from 0x80 up would otherwise be sign-extended where char is signed and change the hash between
  // platforms.
  void add(std::string_view bytes) {
    for (char signed_c : bytes) {
      const auto c = static_cast<unsigned char>(signed_c);
      a_ = (a_ ^ c) * kPrime;
      b_ = (b_ ^ c ^ 0x5A) * kPrime;
    }
    // An end mark, so "ab"+"c" differs from "a"+"bc".
    a_ = (a_ ^ 0xFF) * kPrime;
    b_ = (b_ ^ 0xA5) * kPrime;
  }
  // Hashed as decimal text, so the size and byte order of int play no part.
  void add(int n) { add(std::to_string(n)); }
  // Highest byte first on every machine: i = 0 shifts by 56, i = 7 by 0. The first stream fills
  // bytes 0 to 7, the second 8 to 15.
  std::array<uint8_t, 16> bytes() const {
    std::array<uint8_t, 16> out{};
    for (size_t i = 0; i < 8; ++i) {
      out[i] = static_cast<uint8_t>(a_ >> (56 - 8 * i));
      out[8 + i] = static_cast<uint8_t>(b_ >> (56 - 8 * i));
    }
    return out;
  }

 private:
  static constexpr uint64_t kPrime = 0x100000001B3ULL;
  uint64_t a_ = 0xCBF29CE484222325ULL;
  uint64_t b_ = 0x84222325CBF29CE4ULL;
};

}  // namespace

std::string book_identifier(const book::Book& book) {
  ContentHash hash;
  for (const book::Month& month : book.months) {
    hash.add(month.title.sjis);
    for (const book::Entry& entry : month.entries) {
      hash.add(static_cast<int>(entry.kind));
      hash.add(entry.text.sjis);
      hash.add(entry.pen.sjis);
      // The index ties the entry to one of the pictures hashed below.
      hash.add(entry.picture);
    }
  }
  for (const book::Picture& picture : book.pictures) {
    hash.add(picture.image.width);
    hash.add(picture.image.height);
    hash.add(std::string_view(reinterpret_cast<const char*>(picture.image.dots.data()), picture.image.dots.size()));
    for (const auto& rgb : picture.image.palette)
      hash.add(std::string_view(reinterpret_cast<const char*>(rgb.data()), rgb.size()));
  }
  std::array<uint8_t, 16> b = hash.bytes();
  // The low four bits stay as hashed: 0x3C becomes 0x8C.
  b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x80);  // version 8
  b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);  // the RFC's variant
  char text[40];
  // A UUID is 36 characters, 37 with the closing NUL, which fits the buffer.
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0],
                b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
  return std::string("urn:uuid:") + text;
}

}  // namespace book_epub
