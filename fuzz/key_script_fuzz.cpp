// The launcher's key-script notation over arbitrary text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "frontend/key_script.h"
#include "platform/key_codes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  frontend::KeyScript script;
  std::string error;
  bool ok = frontend::parse_key_script(text, script, &error);
  if (!ok && error.empty()) std::abort();
  // A script never holds more keys than bytes, and every key is a byte
  // code or F1.
  if (ok && script.size() > size) std::abort();
  for (const auto& item : script)
    if (item.kind == frontend::ScriptItem::Key && item.key > 0xFF && item.key != kKeyHelp) std::abort();
  return 0;
}
