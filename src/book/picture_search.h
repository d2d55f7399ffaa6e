// Finding and reading the picture a "GAZOU=" tag names, as the picture
// browser finds it: the name as a DOS path from the current directory,
// then, for a bare name, in the folder of the collection. The DOS drives
// must be set up (dos::drives_init) before.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pictures/picture_file.h"

namespace book {

// The host file of the picture `dos_name` (Shift-JIS) tagged in the
// collection at host path `collection`; nullopt when there is none.
std::optional<std::string> find_picture(std::string_view dos_name, const std::string& collection);

// Reads the picture file at host path `path`, its format by `dos_name`'s
// extension. False with `reason` set when it is no picture of the program.
bool read_picture(const std::string& path, std::string_view dos_name, PictureImage& image, std::string& reason);

}  // namespace book
