// Direct access to the graphic planes and the analog palette registers, for
// the picture files.
#pragma once

#include <cstdint>

// Switches the 16-colour analog mode on and sets the three entry points.
void analog_setup();
// No entry points until analog_setup.
void plane_access_reset();
// Plane numbers 0-3: intensity, green, red, blue; offsets as in one plane.
extern void (*plane_write)(int plane, int offset, uint8_t byte);
extern uint8_t (*plane_read)(int plane, int offset);
extern void (*palette_set)(int entry, int red, int green, int blue);
