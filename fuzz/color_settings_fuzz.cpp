// The settings file with arbitrary bytes: loading never fails, and what the
// screen gets from the values stays in range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/dos/drives.h"
#include "platform/machine.h"
#include "scratch_dir.h"
#include "shell/program_main.h"
#include "vertical/color_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path dir = scratch_dir();
  write_input(dir / "VELDOR.DEF", data, size);
  pc98::reset_machine();
  program_reset();
  dos::drives_init(dir.string());
  color_settings_load();
  const int text = page_text_colour();
  if (text < 0 || text > 7) std::abort();
  if (background_palette_value() > 0xFFF) std::abort();
  // The values the file gave are written back as the same values.
  const ColorSettings loaded = color_settings;
  if (!color_settings_save()) std::abort();
  color_settings_reset();
  color_settings_load();
  if (color_settings.background_red != loaded.background_red ||
      color_settings.background_green != loaded.background_green ||
      color_settings.background_blue != loaded.background_blue ||
      color_settings.text_color != loaded.text_color)
    std::abort();
  return 0;
}
