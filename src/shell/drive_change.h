// Moving the listing to another drive.
#pragma once

// The drive menu: the chosen drive's root becomes current_dir when it is
// ready, otherwise the not-ready message is shown.
void drive_change();
// 1 when drive (1 for A:) has no medium, otherwise 0.
int drive_not_ready(int drive);
// The not-ready message in the list area; waits for one key.
void show_drive_not_ready(int drive);
