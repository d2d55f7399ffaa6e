// The two fixed palettes.
#pragma once

void palette_standard();
// Every entry black: screens are drawn under it, so half-drawn pictures are
// never seen.
void palette_black();
