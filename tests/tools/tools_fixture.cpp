/*
 * Assembles collection text for the tool tests in UTF-8, converting once at the end.
 */
#include "tools_fixture.h"

#include "support/collection_text.h"
#include "support/session.h"

std::string collection_of(const std::vector<std::string>& lines) {
  std::string text = collection_header("91年05月");
  // No line end is added, so each line must bring its own.
  for (const std::string& line : lines) text += line;
  return sjis(text);
}
