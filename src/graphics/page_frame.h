// The open book behind the text screen.
#pragma once

// Draws the two pages, the spine and the page edges under the black
// palette; the caller loads the palette it wants afterwards.
void draw_page_frame();
