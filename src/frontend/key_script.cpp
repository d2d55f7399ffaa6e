/*
 * Turns key-script text into a queue of key and wait items in one left-to-right pass. A brace is
 * resolved first, as a literal, a wait or a named key; other characters become one item per byte.
 * The first error stops the pass, and items appended before it stay in the caller's queue.
 */
#include "frontend/key_script.h"

#include <cstdlib>

#include "platform/dos/codepage.h"
#include "platform/key_codes.h"

namespace frontend {

namespace {

struct NamedKey {
  const char* name;
  uint16_t code;
};

constexpr NamedKey kNamedKeys[] = {
    {"up", kKeyUp},       {"down", kKeyDown},      {"left", kKeyLeft},
    {"right", kKeyRight}, {"enter", kKeyReturn},   {"esc", kKeyEsc},
    {"space", kKeySpace}, {"bs", kKeyBackspace},   {"rollup", kKeyRollUp},
    {"rolldown", kKeyRollDown}, {"f1", kKeyHelp},
};

void push_key(KeyScript& out, uint16_t code) {
  ScriptItem item;
  item.kind = ScriptItem::Key;
  item.key = code;
  out.push_back(std::move(item));
}

}  // namespace

bool parse_key_script(std::string_view text, KeyScript& out, std::string* error) {
  size_t i = 0;
  while (i < text.size()) {
    // Unsigned, so that bytes from 0x80 up fail the ASCII test below instead of comparing as
    // negative.
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '{') {
      // Tested before the search for '}', since a doubled brace needs no closing one. A '}'
      // outside braces is typed like any other ASCII character.
      if (i + 1 < text.size() && text[i + 1] == '{') {
        push_key(out, '{');
        i += 2;
        continue;
      }
      size_t close = text.find('}', i);
      if (close == std::string_view::npos) {
        if (error) *error = "unclosed '{' in key script";
        return false;
      }
      std::string_view name = text.substr(i + 1, close - i - 1);
      i = close + 1;
      if (name.substr(0, 5) == "wait:") {
        std::string seconds(name.substr(5));
        char* end = nullptr;
        double s = std::strtod(seconds.c_str(), &end);
        // The number must use up the whole text: {wait:2s} stops at the 's' and is refused.
        if (seconds.empty() || *end != '\0' || s < 0 || s > 1e6) {
          if (error) *error = "bad wait in key script: {" + std::string(name) + "}";
          return false;
        }
        ScriptItem item;
        item.kind = ScriptItem::Wait;
        // Rounds to the nearest millisecond: 1.5 gives 1500, 0.0006 gives 1.
        item.wait_ms = static_cast<uint64_t>(s * 1000 + 0.5);
        out.push_back(std::move(item));
        continue;
      }
      bool found = false;
      for (const auto& k : kNamedKeys) {
        if (name == k.name) {
          push_key(out, k.code);
          found = true;
          break;
        }
      }
      if (!found) {
        if (error) *error = "unknown key in key script: {" + std::string(name) + "}";
        return false;
      }
      continue;
    }
    if (c < 0x80) {
      push_key(out, c);
      ++i;
      continue;
    }
    // A UTF-8 sequence: typed as its Shift-JIS bytes.
    size_t len = (c >= 0xF0) ? 4 : (c >= 0xE0) ? 3 : (c >= 0xC0) ? 2 : 1;
    // The length comes from the lead byte alone; at the end of the text substr shortens a cut-off
    // sequence.
    auto sjis = dos::utf8_to_cp932(text.substr(i, len));
    if (!sjis) {
      if (error) *error = "character outside Shift-JIS in key script";
      return false;
    }
    // One item per byte: U+3042 becomes 0x82, then 0xA0. Without the cast a signed char would
    // widen 0x82 to 0xFF82.
    for (char b : *sjis) push_key(out, static_cast<uint8_t>(b));
    i += len;
  }
  return true;
}

}  // namespace frontend
