// Direct access to the graphic planes and the analog palette registers, for
// the picture files.
#include "graphics/plane_access.h"

#include <cstddef>

#include "platform/machine.h"

void (*plane_write)(int plane, int offset, uint8_t byte) = nullptr;
uint8_t (*plane_read)(int plane, int offset) = nullptr;
void (*palette_set)(int entry, int red, int green, int blue) = nullptr;

namespace {

// By plane number: E000h intensity, B800h green, B000h red, A800h blue.
pc98::Plane plane_table[4];

// The plane byte at the offset, or null when there is none.
uint8_t* plane_byte(int plane, int offset) {
  if (plane < 0 || plane > 3 || offset < 0 || offset >= pc98::kPlaneBytes) return nullptr;
  auto& g = pc98::machine().graphics;
  pc98::Plane p = plane_table[plane];
  if (p == pc98::Plane::Intensity && !g.has_intensity_plane) return nullptr;
  return &g.plane_byte(p, offset);
}

void write_plane(int plane, int offset, uint8_t byte) {
  if (uint8_t* b = plane_byte(plane, offset)) *b = byte;
}

uint8_t read_plane(int plane, int offset) {
  const uint8_t* b = plane_byte(plane, offset);
  return b ? *b : 0;
}

void set_palette(int entry, int red, int green, int blue) {
  auto& m = pc98::machine();
  m.port_out(0xA8, static_cast<uint8_t>(entry));
  m.port_out(0xAC, static_cast<uint8_t>(red));
  m.port_out(0xAA, static_cast<uint8_t>(green));
  m.port_out(0xAE, static_cast<uint8_t>(blue));
}

}  // namespace

void plane_access_reset() {
  plane_write = nullptr;
  plane_read = nullptr;
  palette_set = nullptr;
}

void analog_setup() {
  plane_table[0] = pc98::Plane::Intensity;
  plane_table[1] = pc98::Plane::Green;
  plane_table[2] = pc98::Plane::Red;
  plane_table[3] = pc98::Plane::Blue;
  pc98::machine().port_out(0x6A, 1);
  plane_write = write_plane;
  plane_read = read_plane;
  palette_set = set_palette;
}
