// The pictures built into the program: the title banners and the poet of
// the file selector with its animation frames. Each brings its palette.
#pragma once

void draw_title_banner(int x, int y);
void draw_circle_banner(int x, int y);
void draw_poet(int x, int y);
void draw_poet_detail(int x, int y);
void draw_poet_dozing(int x, int y);
void draw_bubble(int x, int y);
