// The launcher's key-script notation over arbitrary text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "frontend/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  frontend::KeyScript script;
  std::string error;
  bool ok = frontend::parse_key_script(text, script, &error);
  if (!ok && error.empty()) std::abort();
  // Every key is one byte; a script never holds more keys than bytes.
  if (ok && script.size() > size) std::abort();
  return 0;
}
