// Drive letters of the DOS world mapped onto host directories.
#pragma once

#include <string>

namespace dos {

// Sets up the standard drives: A: and B: floppy drives without a medium,
// C: the host root "/". The start directory becomes the current drive and
// directory (a host directory under / is on C:). Forgets earlier mappings.
void drives_init(const std::string& host_start_dir);

// Maps drive `letter` ('D'..'Z') onto a host directory. A directory that is
// missing or unreadable makes the drive "not ready". Returns false for a
// letter that cannot be mapped.
bool map_drive(char letter, const std::string& host_dir);

// 1 for A:, 2 for B:, ... ; 0 when the drive letter is not in use.
bool drive_exists(int drive);
// The last drive: the number of the highest letter in use.
int last_drive();
// True when the drive's medium can be read (mapped directory readable).
bool drive_ready(int drive);
// Host directory of the drive's root ("" for floppy drives without medium).
std::string drive_host_root(int drive);

// The current drive (1 for A:) and the current directory of each drive: its
// DOS components below the root, CP932, joined by backslashes ("" at root).
int current_drive_number();
void set_current_drive(int drive);
std::string drive_directory(int drive);

}  // namespace dos
