/*
 * Builds the PDF objects that embed one font from the table of its CIDs. The font is cut down to
 * the table's glyphs, which renumbers them, and a CIDToGIDMap leads from each CID to its new
 * glyph. Widths, vertical metrics and the ToUnicode map come from the same entries, with the
 * position in the table as the CID. The table must therefore be complete before the objects are
 * made, and keep its order.
 */
#include "book_pdf/font_objects.h"

#include <hb-ot.h>
#include <hb-subset.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "book_pdf/utf16_hex.h"

namespace book_pdf {

namespace {

using Handle = QPDFObjectHandle;

// Tables a PDF reader never looks at in an embedded TrueType font: the
// layout has been done, the vertical metrics are in /W2.
constexpr hb_tag_t kDroppedTables[] = {
    HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'),
    HB_TAG('B', 'A', 'S', 'E'), HB_TAG('J', 'S', 'T', 'F'), HB_TAG('v', 'h', 'e', 'a'),
    HB_TAG('v', 'm', 't', 'x'), HB_TAG('V', 'O', 'R', 'G'), HB_TAG('D', 'S', 'I', 'G'),
    HB_TAG('k', 'e', 'r', 'n'), HB_TAG('m', 'o', 'r', 'x'), HB_TAG('m', 'o', 'r', 't'),
};

// This deleter and the three below let unique_ptr release the HarfBuzz objects on every return
// path.
struct SubsetInputFree {
  void operator()(hb_subset_input_t* p) const { hb_subset_input_destroy(p); }
};
struct SubsetPlanFree {
  void operator()(hb_subset_plan_t* p) const { hb_subset_plan_destroy(p); }
};
struct FaceFree {
  void operator()(hb_face_t* p) const { hb_face_destroy(p); }
};
struct BlobFree {
  void operator()(hb_blob_t* p) const { hb_blob_destroy(p); }
};

Handle integers(std::initializer_list<long long> values) {
  Handle a = Handle::newArray();
  for (long long v : values) a.appendItem(Handle::newInteger(v));
  return a;
}

// Six capitals from the glyphs kept, as a subset's name begins.
std::string subset_tag(const CidTable& ids) {
  // An FNV-style hash that takes in a whole glyph id at each step. It depends on the glyphs and
  // their order alone, so the same table gives the same tag in every run.
  uint32_t hash = 2166136261u;
  for (const CidEntry& e : ids.entries()) hash = (hash ^ e.glyph) * 16777619u;
  std::string tag;
  for (int i = 0; i < 6; ++i, hash /= 26) tag += static_cast<char>('A' + hash % 26);
  return tag;
}

// /W2 with an entry for every CID whose metrics differ from /DW2 and half
// its width: "c [w1y vx vy ...]" for runs of consecutive CIDs.
Handle vertical_metrics(const CidTable& ids, int dw2_vy, int dw2_w1y) {
  Handle w2 = Handle::newArray();
  Handle run;
  size_t last = 0;
  const auto& entries = ids.entries();
  for (size_t cid = 1; cid < entries.size(); ++cid) {
    const CidMetrics& m = entries[cid].metrics;
    // The half width is tested doubled, so no rounding hides a difference: a width of 555 with vx
    // 277 gives 554 and gets an entry of its own.
    if (m.w1y == dw2_w1y && m.vy == dw2_vy && m.vx * 2 == m.width) continue;
    // A gap in the CIDs ends the run. If 3, 4 and 7 need entries, the result is 3 [six numbers] 7
    // [three numbers].
    if (!run.isInitialized() || last + 1 != cid) {
      if (run.isInitialized()) w2.appendItem(run);
      w2.appendItem(Handle::newInteger(static_cast<long long>(cid)));
      run = Handle::newArray();
    }
    for (int v : {m.w1y, m.vx, m.vy}) run.appendItem(Handle::newInteger(v));
    last = cid;
  }
  // A run's first CID is written when it opens but its array only when the next one opens, so the
  // last array is still to be added here.
  if (run.isInitialized()) w2.appendItem(run);
  return w2;
}

// /W for the CIDs whose width is not /DW (1000).
Handle horizontal_metrics(const CidTable& ids) {
  Handle w = Handle::newArray();
  Handle run;
  size_t last = 0;
  const auto& entries = ids.entries();
  // Unlike the vertical metrics this starts at CID 0, as the missing glyph may have a width of its
  // own. Two neighbours 5 and 6 of width 500 give 5 [500 500].
  for (size_t cid = 0; cid < entries.size(); ++cid) {
    // Must stay equal to the /DW that make_font_objects writes, since a CID left out here takes
    // that width.
    if (entries[cid].metrics.width == 1000) continue;
    if (!run.isInitialized() || last + 1 != cid) {
      if (run.isInitialized()) w.appendItem(run);
      w.appendItem(Handle::newInteger(static_cast<long long>(cid)));
      run = Handle::newArray();
    }
    run.appendItem(Handle::newInteger(entries[cid].metrics.width));
    last = cid;
  }
  if (run.isInitialized()) w.appendItem(run);
  return w;
}

}  // namespace

std::string to_unicode_cmap(const CidTable& ids) {
  std::string cmap =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  // Collected first because each block states its count ahead of its lines: 250 CIDs give blocks
  // of 100, 100 and 50. CID 0 and glyphs without text have nothing to give back and are left out.
  std::vector<size_t> mapped;
  const auto& entries = ids.entries();
  for (size_t cid = 1; cid < entries.size(); ++cid)
    if (!entries[cid].text.empty()) mapped.push_back(cid);
  // At most 100 entries a block.
  for (size_t from = 0; from < mapped.size(); from += 100) {
    const size_t to = std::min(mapped.size(), from + 100);
    cmap += std::to_string(to - from) + " beginbfchar\n";
    for (size_t i = from; i < to; ++i) {
      char code[8];
      // Four digits, to match the two-byte codespace above: CID 300 becomes <012C>.
      std::snprintf(code, sizeof code, "<%04zX>", mapped[i]);
      cmap += std::string(code) + " <" + utf16_hex(entries[mapped[i]].text) + ">\n";
    }
    cmap += "endbfchar\n";
  }
  cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return cmap;
}

// `type0` is set only at the very end, so on failure it keeps what the caller had in it.
bool make_font_objects(QPDF& pdf, const ShapingFont& font, const CidTable& ids, Handle& type0, std::string& error) {
  std::unique_ptr<hb_subset_input_t, SubsetInputFree> input(hb_subset_input_create_or_fail());
  if (!input) {
    error = "out of memory for the font subset";
    return false;
  }
  hb_set_t* glyphs = hb_subset_input_glyph_set(input.get());
  for (const CidEntry& e : ids.entries()) hb_set_add(glyphs, e.glyph);
  // The glyph ids alone choose the subset; no characters are to bring in glyphs of their own.
  hb_set_clear(hb_subset_input_unicode_set(input.get()));
  hb_set_t* dropped = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
  for (hb_tag_t tag : kDroppedTables) hb_set_add(dropped, tag);
  hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_NO_HINTING);

  // Planning and execution are separate steps because the plan's map from old to new glyph ids is
  // needed further down. A null plan leaves `subset` null too, so one check covers both.
  std::unique_ptr<hb_subset_plan_t, SubsetPlanFree> plan(hb_subset_plan_create_or_fail(font.face(), input.get()));
  std::unique_ptr<hb_face_t, FaceFree> subset(plan ? hb_subset_plan_execute_or_fail(plan.get()) : nullptr);
  if (!subset) {
    error = "the font subset of " + font.postscript_name() + " could not be made";
    return false;
  }
  // `data` points into this blob, which has to live until the bytes are copied into the stream's
  // string.
  std::unique_ptr<hb_blob_t, BlobFree> blob(hb_face_reference_blob(subset.get()));
  unsigned length = 0;
  const char* data = hb_blob_get_data(blob.get(), &length);
  if (length == 0) {
    error = "the font subset of " + font.postscript_name() + " came out empty";
    return false;
  }

  // Each CID to its glyph in the subset, two bytes big-endian.
  const hb_map_t* old_to_new = hb_subset_plan_old_to_new_glyph_mapping(plan.get());
  // The place in this string is the CID: CID 3 is read from bytes 6 and 7, and a new glyph id 300
  // is stored there as 01 2C. A glyph the subset does not hold falls back to glyph 0.
  std::string cid_to_gid;
  for (const CidEntry& e : ids.entries()) {
    const hb_codepoint_t gid = hb_map_get(old_to_new, e.glyph);
    const unsigned g = gid == HB_MAP_VALUE_INVALID ? 0 : gid;
    cid_to_gid += static_cast<char>(g >> 8);
    cid_to_gid += static_cast<char>(g & 0xFF);
  }

  // The extents go into the descriptor and /DW2 unchanged, so the HarfBuzz font has to be scaled
  // to 1000 units an em.
  hb_font_extents_t extents{};
  hb_font_get_h_extents(font.font(), &extents);
  hb_position_t cap_height = 0;
  // A font that states no cap height gets its ascender instead, as the descriptor needs some
  // value.
  if (!hb_ot_metrics_get_position(font.font(), HB_OT_METRICS_TAG_CAP_HEIGHT, &cap_height))
    cap_height = extents.ascender;
  // The descriptor and both font dictionaries must carry this same name.
  const std::string name = "/" + subset_tag(ids) + "+" + font.postscript_name();

  Handle file = pdf.newStream(std::string(data, length));
  file.getDict().replaceKey("/Length1", Handle::newInteger(length));

  Handle descriptor = Handle::newDictionary();
  descriptor.replaceKey("/Type", Handle::newName("/FontDescriptor"));
  descriptor.replaceKey("/FontName", Handle::newName(name));
  descriptor.replaceKey("/Flags", Handle::newInteger(4 | 2));  // symbolic, serif
  descriptor.replaceKey("/FontBBox", integers({0, extents.descender, 1000, extents.ascender}));
  descriptor.replaceKey("/ItalicAngle", Handle::newInteger(0));
  descriptor.replaceKey("/Ascent", Handle::newInteger(extents.ascender));
  descriptor.replaceKey("/Descent", Handle::newInteger(extents.descender));
  descriptor.replaceKey("/CapHeight", Handle::newInteger(cap_height));
  descriptor.replaceKey("/StemV", Handle::newInteger(80));
  descriptor.replaceKey("/FontFile2", file);

  // Most glyphs of a Japanese font are one em square, with the vertical
  // origin at the ascender.
  const int dw2_vy = extents.ascender, dw2_w1y = -1000;
  Handle cid_font = Handle::newDictionary();
  cid_font.replaceKey("/Type", Handle::newName("/Font"));
  cid_font.replaceKey("/Subtype", Handle::newName("/CIDFontType2"));
  cid_font.replaceKey("/BaseFont", Handle::newName(name));
  Handle system = Handle::newDictionary();
  system.replaceKey("/Registry", Handle::newString("Adobe"));
  system.replaceKey("/Ordering", Handle::newString("Identity"));
  system.replaceKey("/Supplement", Handle::newInteger(0));
  cid_font.replaceKey("/CIDSystemInfo", system);
  // PDF requires the descriptor, and the CIDFont below, to be referred to as indirect objects.
  cid_font.replaceKey("/FontDescriptor", pdf.makeIndirectObject(descriptor));
  cid_font.replaceKey("/DW", Handle::newInteger(1000));
  cid_font.replaceKey("/W", horizontal_metrics(ids));
  cid_font.replaceKey("/DW2", integers({dw2_vy, dw2_w1y}));
  // Takes the same two values as /DW2 above, because it leaves out the CIDs that those defaults
  // already describe.
  cid_font.replaceKey("/W2", vertical_metrics(ids, dw2_vy, dw2_w1y));
  cid_font.replaceKey("/CIDToGIDMap", pdf.newStream(cid_to_gid));

  Handle font_dict = Handle::newDictionary();
  font_dict.replaceKey("/Type", Handle::newName("/Font"));
  font_dict.replaceKey("/Subtype", Handle::newName("/Type0"));
  font_dict.replaceKey("/BaseFont", Handle::newName(name));
  // With this encoding each two-byte code is the CID itself and the text runs downwards, so /DW2
  // and /W2 apply.
  font_dict.replaceKey("/Encoding", Handle::newName("/Identity-V"));
  Handle descendants = Handle::newArray();
  descendants.appendItem(pdf.makeIndirectObject(cid_font));
  font_dict.replaceKey("/DescendantFonts", descendants);
  font_dict.replaceKey("/ToUnicode", pdf.newStream(to_unicode_cmap(ids)));
  type0 = pdf.makeIndirectObject(font_dict);
  return true;
}

}  // namespace book_pdf
