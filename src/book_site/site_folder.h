// Writing the site's folder whole or not at all: the files go into a
// fresh folder beside it, which is swapped in at the end. Over an older
// site only what the command made is replaced: a file the user put in
// it is carried into the new one. A folder that holds other files and no
// site is refused.
#pragma once

#include <string>
#include <vector>

#include "book_site/site_pages.h"

namespace book_site {

// The list of what the command made, in the site's folder.
extern const char kSiteManifest[];

// False with `error` set when the site cannot be written; the folder is
// then as it was.
bool write_site_folder(const std::string& folder, const std::vector<SiteFile>& files, std::string& error);

}  // namespace book_site
