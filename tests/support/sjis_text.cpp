/*
 * Wraps the code page conversions so that text without an exact counterpart throws and stops the
 * test at the bad fixture.
 */
#include "support/sjis_text.h"

#include <stdexcept>

#include "platform/dos/codepage.h"

std::string utf8(std::string_view sjis_text) {
  auto s = dos::cp932_to_utf8(sjis_text);
  if (!s) throw std::invalid_argument("not Shift-JIS");
  return *s;
}

std::string sjis(std::string_view utf8_text) {
  auto s = dos::utf8_to_cp932(utf8_text);
  if (!s) throw std::invalid_argument("not representable in Shift-JIS");
  return *s;
}
