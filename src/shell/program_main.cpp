#include "shell/program_main.h"

#include <cstring>

#include "console/colour_codes.h"
#include "console/keyboard.h"
#include "console/text_screen.h"
#include "console/window.h"
#include "graphics/lio.h"
#include "graphics/palette.h"
#include "graphics/title_screen.h"
#include "logs/log_parser.h"
#include "platform/dos/codepage.h"
#include "platform/dos/services.h"
#include "platform/machine.h"
#include "run_state/run_paths.h"
#include "shell/file_selector.h"

namespace {

// The current drive and directory as a full DOS path, without a trailing
// backslash except at the root.
std::string start_directory() {
  int drive = dos::current_drive();
  std::string dir(1, static_cast<char>('A' + drive - 1));
  dir += ":\\";
  dir += dos::current_directory(0);
  return dir;
}

}  // namespace

int program_main() {
  text_init();
  text_clear();
  fkey_line(0);
  text_cursor(1);
  if (graphics_init(1) == 0) {
    const char* message = dos::sj("ﾒﾓﾘ不足で実行出来ません！\n");
    pc98::machine().console_output_write(message, std::strlen(message));
    return 255;
  }
  window_use_far(1);
  lio_screen(3, 0, 0, 1);
  lio_cls();
  define_key(0x15, "u");
  define_key(0x16, "d");
  current_dir = start_directory();
  title_screen();

  do {
    message_count = 0;  // every chosen file starts its message list afresh
  } while (file_selector() != 0);

  palette_standard();
  text_set_color(kColourNormal);
  text_cursor(2);
  fkey_line(1);
  text_clear();
  lio_cls();
  graphics_term();
  text_term();
  return 0;
}
