/*
 * Clears the list area and draws the wait text first, so it is on screen while log_parse_messages
 * runs.
 */
#include "reading/parse_wait.h"

#include "console/colour_codes.h"
#include "console/list_area.h"
#include "console/text_screen.h"
#include "logs/log_parser.h"
#include "platform/dos/codepage.h"

void log_parse(dos::File& file) {
  list_area_clear();
  text_set_color(kColourWait);
  text_locate(50, 13);
  text_puts(dos::sj("少々お待ちください...  "));
  log_parse_messages(file);
}
