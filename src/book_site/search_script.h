// The search box of the site: a small script over the index the command
// writes beside it (search-index.js, the JSON of every haiku with its pen
// name and page), loaded by a script tag so it works from file:// as from
// a server. It matches whole characters of the text as the browser holds
// it, so no pair of bytes across two characters can make a false match.
#pragma once

namespace book_site {

extern const char kSearchScript[];

}  // namespace book_site
