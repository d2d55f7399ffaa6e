#include "shell/program_main.h"

#include <cstring>

#include "console/colour_codes.h"
#include "console/folder_guard.h"
#include "console/keyboard.h"
#include "console/text_screen.h"
#include "console/window.h"
#include "graphics/lio.h"
#include "graphics/palette.h"
#include "graphics/plane_access.h"
#include "graphics/title_screen.h"
#include "logs/log_parser.h"
#include "platform/dos/codepage.h"
#include "platform/dos/folder_lock.h"
#include "platform/dos/services.h"
#include "platform/machine.h"
#include "reading/message_list.h"
#include "reading/whole_log_extraction.h"
#include "run_state/position_table.h"
#include "run_state/run_paths.h"
#include "shell/file_selector.h"
#include "vertical/color_settings.h"
#include "vertical/message_page.h"
#include "vertical/page_grid.h"
#include "vertical/vertical_viewer.h"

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

// What a run cut off left in the start folder is finished, or removed,
// before anything else: taking the folder's lock does both. A folder
// another VELDOR works in is left to it.
void tidy_start_folder() {
  dos::FolderLock lock;
  if (lock.take("") == dos::FolderLock::State::taken) tell_recovery(lock);
}

}  // namespace

void program_reset() {
  text_screen_reset();
  keyboard_reset();
  window_reset();
  graphics_reset();
  plane_access_reset();
  run_paths_reset();
  position_table_reset();
  log_parser_reset();
  extraction_reset();
  message_list_reset();
  list_mode_reset();
  message_page_reset();
  page_grid_reset();
  color_settings_reset();
  vertical_viewer_reset();
}

ProgramRun run_program(pc98::FrontEnd& front_end) {
  auto& m = pc98::machine();
  program_reset();
  m.set_frontend(&front_end);
  struct Detach {
    pc98::Machine& m;
    ~Detach() { m.set_frontend(nullptr); }
  } detach{m};
  ProgramRun run;
  try {
    run.exit_code = program_main();
  } catch (const pc98::PowerOff&) {
    run.ended_from_outside = true;
  }
  return run;
}

int program_main() {
  text_init();
  text_clear();
  fkey_line(false);
  text_cursor(1);
  if (graphics_init(1) == 0) {
    const char* message = dos::sj("ﾒﾓﾘ不足で実行出来ません！\n");
    pc98::machine().console_output_write(message, std::strlen(message));
    return 255;
  }
  window_use_far(true);
  lio_screen(3, 0, 0, 1);
  lio_cls();
  define_key(0x15, "u");
  define_key(0x16, "d");
  current_dir = start_directory();
  tidy_start_folder();
  color_settings_load();
  title_screen();

  do {
    // Every chosen file starts its message list afresh.
    message_count = 0;
    message_page_reset();
    message_list_reset();
  } while (file_selector() != 0);

  palette_standard();
  text_set_color(kColourNormal);
  text_cursor(2);
  fkey_line(true);
  text_clear();
  lio_cls();
  graphics_term();
  text_term();
  return 0;
}
