#include "vertical/color_settings.h"

#include <algorithm>
#include <cstring>

#include "console/folder_guard.h"
#include "graphics/lio.h"
#include "platform/dos/codepage.h"
#include "platform/dos/file.h"
#include "platform/dos/file_identity.h"
#include "platform/dos/folder_lock.h"
#include "platform/dos/work_file.h"

ColorSettings color_settings;

namespace {

constexpr const char* kFileName = "VELDOR.DEF";
constexpr int kLineBuffer = 80;
constexpr int kBackgroundEntry = 10;

const char* key_red() { return dos::sj("背景色( Red   0-15 ) ="); }
const char* key_green() { return dos::sj("背景色( Green 0-15 ) ="); }
const char* key_blue() { return dos::sj("背景色( Blue  0-15 ) ="); }
const char* key_text() { return dos::sj("文字色(       0- 7 ) ="); }

// The number at the start of a value text: spaces and tabs skipped, an
// optional sign, the digits up to the first other byte; none give 0. Kept
// to the field's range, so no value can overflow it.
int16_t value_of(const char* text) {
  while (*text == ' ' || *text == '\t') ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  long value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) value = std::min(value * 10 + (*text - '0'), 32768L);
  return static_cast<int16_t>(std::clamp(negative ? -value : value, -32768L, 32767L));
}

// Looks for the key in every line; the first line that holds it gives the
// value. The file is rewound for the next key.
void load_key(dos::File& file, const char* key, int16_t& field) {
  char line[kLineBuffer];
  bool found = false;
  int16_t value = field;
  while (file.gets(line, kLineBuffer)) {
    const char* at = found ? nullptr : std::strstr(line, key);
    if (!at) continue;
    found = true;
    value = value_of(at + std::strlen(key));
  }
  file.rewind();
  field = value;
}

// The settings written through a work file; the caller holds the lock.
bool write_settings();

}  // namespace

void color_settings_reset() { color_settings = ColorSettings{}; }

void color_settings_load() {
  dos::File file;
  if (!file.open(kFileName, "r")) {
    // Only a file that is not there is made: one that cannot be read now
    // is the member's own settings still.
    if (dos::look_up(kFileName) != dos::Lookup::absent) return;
    // Made with its defaults unless another VELDOR works in the folder (it
    // may be making it this moment): no question at start-up.
    dos::FolderLock lock;
    if (lock.take("") != dos::FolderLock::State::busy) write_settings();
    if (!file.open(kFileName, "r")) return;
  }
  load_key(file, key_red(), color_settings.background_red);
  load_key(file, key_green(), color_settings.background_green);
  load_key(file, key_blue(), color_settings.background_blue);
  load_key(file, key_text(), color_settings.text_color);
  file.close();
}

bool color_settings_save() {
  const FolderGuard guard;
  return guard.held() && write_settings();
}

namespace {

bool write_settings() {
  dos::WorkFile work;
  if (!work.open(kFileName)) return false;
  dos::File& out = work.file();
  bool ok = out.puts("##########################\n") != EOF &&
            out.puts(dos::sj("縦書き俳句ソフト色定義ﾌｧｲﾙ\n")) != EOF &&
            out.puts("##########################\n") != EOF &&
            out.printf("%s%d\n", key_red(), color_settings.background_red) >= 0 &&
            out.printf("%s%d\n", key_green(), color_settings.background_green) >= 0 &&
            out.printf("%s%d\n", key_blue(), color_settings.background_blue) >= 0 &&
            out.printf("%s%d\n", key_text(), color_settings.text_color) >= 0;
  return work.commit(ok);
}

}  // namespace

uint16_t background_palette_value() {
  auto primary = [](int16_t v) { return static_cast<uint16_t>(std::clamp<int>(v, 0, 15)); };
  return static_cast<uint16_t>(primary(color_settings.background_green) << 8 |
                               primary(color_settings.background_red) << 4 |
                               primary(color_settings.background_blue));
}

int page_text_colour() {
  const int code = color_settings.text_color;
  // Bit 3 means nothing to a colour code, so 8-15 are the colours 0-7 again;
  // only a value that would reach the blink or reverse bits is clamped.
  if (code >= 0 && code <= 15) return code & 7;
  return std::clamp(code, 0, 7);
}

void palette_apply() {
  for (int i = 0; i < 16; ++i)
    lio_color2(i, i == kBackgroundEntry ? background_palette_value() : lio_palette_tables[0][i]);
}
