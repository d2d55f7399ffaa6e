// The file selector: the home screen listing current_dir.
#pragma once

// One listing: returns 0 for the exit item, non-zero for another cycle.
int file_selector();
