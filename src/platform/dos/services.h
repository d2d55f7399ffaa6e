// The other MS-DOS services the program uses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/machine.h"

namespace dos {

// Deletes a file: 0, or a DOS error code (2 not found, 3 path not found,
// 5 access denied).
int remove(std::string_view dos_path);
// Renames a file; an existing target is replaced in one atomic step. 0, or
// 2 (no such file), 3 (bad new path), 5 (access denied), 17 (other device).
int rename(std::string_view old_path, std::string_view new_path);

// Waits until the host has the entries of the directory holding
// `dos_path` on its disk, so a rename just made survives a power loss.
bool sync_directory_of(std::string_view dos_path);

// Current drive: 1 for A:, 2 for B:, ...
int current_drive();
// Selects the drive as the current one when it exists; returns the number of
// drive letters in use (the last drive), as DOS function 0Eh.
int select_drive(int drive);
// Current directory of a drive (0: the current drive) without drive and
// without leading backslash ("" at the root), as DOS function 47h.
std::string current_directory(int drive = 0);

// Free space probe (DOS function 36h): 0 when the drive answered, 2 when it
// is not ready (the critical error "drive not ready"), 15 for an invalid
// drive.
int disk_free(int drive, uint64_t* free_bytes = nullptr);

// Date and time of day from the machine's clock.
pc98::DateTime date_time();

}  // namespace dos
