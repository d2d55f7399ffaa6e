/*
 * Passes both code conversions unchanged to the platform's JIS routines.
 */
#include "console/text_screen.h"
#include "platform/jis_code.h"

uint16_t sjis_to_jis(uint16_t code) { return pc98::sjis_to_jis(code); }

uint16_t jis_to_sjis(uint16_t code) { return pc98::jis_to_sjis(code); }
