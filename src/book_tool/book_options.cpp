/*
 * Turns the command line into a BookOptions in two steps: a scan that stores each option as it
 * comes, then checks on the whole. The checks wait because options may come in any order, so the
 * form and the target are known only at the end. The first error ends the parse and may leave the
 * options partly filled. They should start at their defaults, since collections are appended and
 * choose looks at the form already set.
 */
#include "book_tool/book_options.h"

#include <getopt.h>

namespace book_tool {

const char kBookUsage[] =
    "usage: veldor-book --pdf [--paper a5|b6|a4] [--font FILE] [--title TEXT] COLLECTION... -o BOOK.pdf\n"
    "       veldor-book --epub [--title TEXT] COLLECTION... -o BOOK.epub\n"
    "       veldor-book --site DIR [--title TEXT] COLLECTION|FOLDER...\n"
    "Sets collections (.HIK) as one book in vertical writing, in the order given.\n"
    "  --pdf          a PDF with its font embedded (a subset), text that copies\n"
    "  --epub         an EPUB 3 e-book: a page a month, 目次 and 作者別索引\n"
    "  --site DIR     a web site in DIR that needs no server: the months by year,\n"
    "                 the pen-name index and a search box; only what an earlier\n"
    "                 --site made is replaced. A FOLDER stands for its .HIK files\n"
    "  --paper SIZE   a5 (the default), b6 (JIS) or a4\n"
    "  --font FILE    an OpenType, TrueType or TTC font; by default IPAex Mincho\n"
    "                 (Debian: fonts-ipaexfont-mincho), found by fontconfig.\n"
    "                 Characters it lacks come from Noto Serif CJK where it is\n"
    "                 installed, else are set as 〓 (counted at the end)\n"
    "  --title TEXT   the book's title (default: the collections' titles)\n"
    "  -o FILE        the book; - for standard output\n"
    "  -h, --help     this text;  -V, --version  the version\n";

namespace {

// From 256 up, past the values of a char, so an option with no letter cannot be mistaken for one
// such as 'o' (111).
enum : int { kPdf = 256, kEpub, kSite, kPaper, kFont, kTitle };

// One form a run: a second is refused rather than one silently winning.
bool choose(BookOptions& options, Output output, std::string& error) {
  // The same form named twice passes; only a different one is refused.
  if (options.output != Output::none && options.output != output) {
    error = "one of --pdf, --epub and --site a run";
    return false;
  }
  options.output = output;
  return true;
}

}  // namespace

bool parse_book_options(int argc, char** argv, BookOptions& options, std::string& error) {
  static const option kLong[] = {
      {"pdf", no_argument, nullptr, kPdf},          {"epub", no_argument, nullptr, kEpub},
      {"site", required_argument, nullptr, kSite},  {"paper", required_argument, nullptr, kPaper},
      {"font", required_argument, nullptr, kFont},  {"title", required_argument, nullptr, kTitle},
      {"output", required_argument, nullptr, 'o'},  {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'V'},       {nullptr, 0, nullptr, 0},
  };
  // Options and collections in any order: getopt moves the collections to
  // the end.
  optind = 0;  // a fresh scan, whatever ran before
  // Kept apart from options.target until the scan is over: stored there at once, it would be
  // overwritten by a later -o, and the check that refuses the two together could not tell them
  // apart.
  std::string site;
  opterr = 0;
  for (;;) {
    // The leading colon makes a missing value come back as ':' and not as '?', so it gets a
    // message of its own.
    const int c = getopt_long(argc, argv, ":o:hV", kLong, nullptr);
    if (c == -1) break;
    switch (c) {
      case kPdf:
        if (!choose(options, Output::pdf, error)) return false;
        break;
      case kEpub:
        if (!choose(options, Output::epub, error)) return false;
        break;
      case kSite:
        if (!choose(options, Output::site, error)) return false;
        site = optarg;
        break;
      case kPaper:
        options.paper = optarg;
        break;
      case kFont:
        options.font = optarg;
        break;
      case kTitle:
        options.title = optarg;
        // Tells an empty --title from none at all, as title is empty in both cases.
        options.title_given = true;
        break;
      case 'o':
        options.target = optarg;
        break;
      // Returns before the checks, so -h needs no form or collection; an error earlier on the line
      // still comes first.
      case 'h':
        options.help = true;
        return true;
      case 'V':
        options.version = true;
        return true;
      case ':':
        error = std::string(argv[optind - 1]) + " takes a value";
        return false;
      default:
        error = optopt ? std::string("unknown option -") + static_cast<char>(optopt)
                       : std::string("unknown option ") + argv[optind - 1];
        return false;
    }
  }
  for (int i = optind; i < argc; ++i) options.collections.push_back(argv[i]);
  if (options.output == Output::none) {
    error = "say which book to make: --pdf, --epub or --site DIR";
    return false;
  }
  if (options.output == Output::site) {
    if (!options.target.empty()) {
      error = "--site writes into its folder: no -o";
      return false;
    }
    if (site.empty()) {
      error = "--site takes a folder";
      return false;
    }
    // From here target is the place to write for each form, so the check for an empty one below
    // serves them all.
    options.target = site;
  }
  // Checked for each form, in lower case only. make_pdf dereferences what paper_named returns
  // without a test, so a size added here has to be known there too.
  if (options.paper != "a5" && options.paper != "b6" && options.paper != "a4") {
    error = "--paper takes a5, b6 or a4, not " + options.paper;
    return false;
  }
  if (options.target.empty()) {
    error = "name the book with -o FILE (- for standard output)";
    return false;
  }
  if (options.collections.empty()) {
    error = "name at least one collection";
    return false;
  }
  return true;
}

}  // namespace book_tool
