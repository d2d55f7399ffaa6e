// The title screen: the book, the two banners and the panel behind the
// file list.
#pragma once

void title_screen();
