/*
 * Asks fontconfig for its best match to a family name and takes the match only if it carries that
 * very name. The pattern and configuration are held by unique_ptrs, so every early return frees
 * them.
 */
#include "book_pdf/font_files.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <string_view>

namespace book_pdf {

namespace {

struct PatternFree {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;
struct ConfigFree {
  void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
using Config = std::unique_ptr<FcConfig, ConfigFree>;

// A font can list several family names, so each is compared in turn, exactly and with case, until
// fontconfig has no name at that index.
bool has_family(FcPattern* font, std::string_view family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (family == reinterpret_cast<const char*>(name)) return true;
  return false;
}

}  // namespace

std::optional<FontFile> installed_font(const std::string& family) {
  // A configuration of our own, freed with the lookup: fontconfig's
  // global one would stay to the end of the process.
  const Config config(FcInitLoadConfigAndFonts());
  if (!config) return std::nullopt;
  Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str())));
  if (!wanted) return std::nullopt;
  // Both substitutions fill in the pattern and have to come before FcFontMatch.
  FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  Pattern found(FcFontMatch(config.get(), wanted.get(), &result));
  if (!found || result != FcResultMatch || !has_family(found.get(), family)) return std::nullopt;
  FcChar8* file = nullptr;
  int index = 0;
  if (FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  FcPatternGetInteger(found.get(), FC_INDEX, 0, &index);
  // The path still belongs to `found`, so it is copied into the result before the pattern is
  // freed. The index stays 0 when the pattern has none.
  return FontFile{reinterpret_cast<const char*>(file), static_cast<unsigned>(index)};
}

}  // namespace book_pdf
