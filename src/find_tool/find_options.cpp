/*
 * Turns the argument vector into a FindOptions, or into a message about the first thing found
 * wrong. parse_find_options lets getopt_long walk argv once and stores what each option asks for;
 * parse_color and parse_month_range check the values that have a fixed form, and offending names
 * the culprit for the message. What is left over is the pattern, unless -e gave it, and then the
 * paths. getopt_long keeps its place in global variables, so two calls must not run at the same
 * time.
 */
#include "find_tool/find_options.h"

#include <getopt.h>

#include <string_view>

namespace find_tool {

// The option names are written by hand here, in kLong and in the short letters given to
// getopt_long, so a new option has to be added in each place that concerns it.
const char kFindUsage[] =
    "usage: veldor-find [OPTION]... PATTERN [PATH]...\n"
    "       veldor-find [OPTION]... -e PATTERN [PATH]...\n"
    "Finds haiku in VELDOR's monthly collections (Shift-JIS .HIK files). PATTERN is\n"
    "looked for in the haiku, on whole characters; an empty PATTERN takes every\n"
    "haiku. A PATH is a collection or a folder searched for collections, however\n"
    "deep (.HIK in any case); without one, the current folder. Other files are\n"
    "passed over. Haiku come in month order, then in the order of their lines.\n"
    "\n"
    "  -e, --pattern=PATTERN     the text to look for (one that begins with '-')\n"
    "      --pen=NAME            only haiku whose pen name is NAME or begins with it\n"
    "      --month=MONTH         only the collections of MONTH (91年05月) or of a\n"
    "                            range 91年01月..91年06月 (an end may be left open),\n"
    "                            as the collection's name or its header gives it\n"
    "  -i, --fold                full- and half-width forms match each other\n"
    "                            (ｶﾞ = ガ, Ａ = A, ０ = 0), and letters of either case\n"
    "  -c, --count               the number of haiku found in each collection\n"
    "  -l, --files-with-matches  only the names of the collections with a haiku found\n"
    "      --json                one JSON object a line: file, line, month, haiku,\n"
    "                            pen (with -c: file, month, count; with -l: file, month)\n"
    "      --color[=WHEN]        highlight the matches: auto (on a terminal, unless\n"
    "                            NO_COLOR is set), always or never\n"
    "  -h, --help                this text\n"
    "  -V, --version             the version\n"
    "\n"
    "Exit status: 0 when a haiku was found, 1 when none was, 2 on an error (a path\n"
    "that cannot be read, a pattern Shift-JIS cannot hold, a wrong option).\n";

namespace {

// Codes for options without a short letter. They begin at 256, above any unsigned char value, so
// in the switch they cannot meet a letter such as 'e'.
enum LongOnly { kPen = 256, kMonth, kJson, kColor };

// On an unknown word this returns false and leaves `color` as it was.
bool parse_color(std::string_view when, ColorWhen& color) {
  if (when == "auto" || when == "tty" || when == "if-tty") color = ColorWhen::automatic;
  else if (when == "always" || when == "yes" || when == "force") color = ColorWhen::always;
  else if (when == "never" || when == "no" || when == "none") color = ColorWhen::never;
  else return false;
  return true;
}

// The option getopt_long stopped at. It names an unknown letter (and
// none for an unknown long option, which is the argument just passed); a
// long option without its value is the argument just passed too.
std::string offending(char** argv, int next, bool missing_value) {
  const std::string passed = argv[next - 1];
  // An unknown --foo=3 is reported as --foo. A final -e without its value does not begin with
  // "--", so it is built from optopt as -e.
  if (missing_value ? passed.starts_with("--") : optopt == 0) return passed.substr(0, passed.find('='));
  return std::string("-") + static_cast<char>(optopt);
}

}  // namespace

bool parse_find_options(int argc, char** argv, FindOptions& options, std::string& error) {
  static const option kLong[] = {
      {"pattern", required_argument, nullptr, 'e'},
      {"pen", required_argument, nullptr, kPen},
      {"month", required_argument, nullptr, kMonth},
      {"fold", no_argument, nullptr, 'i'},
      {"count", no_argument, nullptr, 'c'},
      {"files-with-matches", no_argument, nullptr, 'l'},
      {"json", no_argument, nullptr, kJson},
      {"color", optional_argument, nullptr, kColor},
      {"colour", optional_argument, nullptr, kColor},
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'V'},
      {nullptr, 0, nullptr, 0},
  };
  options = FindOptions();
  // A flag, not a test for an empty pattern: -e '' counts as a pattern given, and the next plain
  // argument is then a path.
  bool have_pattern = false;
  // Gathered apart and settled after the loop, so the order of -c and -l does not matter.
  bool counts = false, files = false;
  // Keeps getopt_long from printing messages of its own; they go back through `error`.
  opterr = 0;
  optind = 0;  // a fresh start for each call
  // The leading colon makes a missing value come back as ':' and not as '?', which tells it from
  // an unknown option in the last two cases.
  for (int c; (c = getopt_long(argc, argv, ":e:iclhV", kLong, nullptr)) != -1;) {
    switch (c) {
      case 'e':
        options.pattern = optarg;
        have_pattern = true;
        break;
      case kPen:
        options.pen = optarg;
        break;
      case kMonth:
        options.months = parse_month_range(optarg);
        if (!options.months) {
          error = std::string("--month ") + optarg + ": not a month like 91年05月, nor a range like 91年01月..91年06月";
          return false;
        }
        break;
      case 'i':
        options.fold = true;
        break;
      case 'c':
        counts = true;
        break;
      case 'l':
        files = true;
        break;
      case kJson:
        options.json = true;
        break;
      case kColor:
        // Without a value, as in grep: on a terminal.
        if (!parse_color(optarg ? optarg : "auto", options.color)) {
          // optarg is not null here: without a value "auto" was passed, and parse_color accepts
          // that.
          error = std::string("--color ") + optarg + ": it takes auto, always or never";
          return false;
        }
        break;
      case 'h':
        // Returns at once, as does the version: later options are not looked at, no pattern is
        // demanded, and paths and listing keep their defaults. An error met earlier still wins.
        options.help = true;
        return true;
      case 'V':
        options.version = true;
        return true;
      case ':':
        error = "option " + offending(argv, optind, true) + " needs a value";
        return false;
      default:
        error = "unknown option " + offending(argv, optind, false);
        return false;
    }
  }
  int next = optind;
  if (!have_pattern) {
    if (next >= argc) {
      error = "no PATTERN given";
      return false;
    }
    options.pattern = argv[next++];
  }
  // May be empty; collections_named takes an empty list as the current folder.
  options.paths.assign(argv + next, argv + argc);
  // As in grep, the names alone leave the counts out.
  options.listing = files ? Listing::files : counts ? Listing::counts : Listing::haiku;
  return true;
}

}  // namespace find_tool
