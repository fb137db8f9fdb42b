/*
 * Finds a font file for a family that covers Japanese through fontconfig, opens it with FreeType,
 * and renders one-bit glyph bitmaps from it on demand. Sizes are keyed by points times 64,
 * rounded, and both glyphs and line metrics are cached per size, so a repeated request does no
 * FreeType work. Font::Load must succeed before any other member is used; DecodeUtf8 turns UTF-8
 * text into the code points that Get takes.
 */
#include "platform/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

namespace kestravo {

namespace {

std::string FindFontFile(const std::string& family, std::string& why) {
  if (!FcInit()) {
    why = "fontconfig could not be initialised";
    return {};
  }
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcLangSet* ls = FcLangSetCreate();
  FcLangSetAdd(ls, reinterpret_cast<const FcChar8*>("ja"));
  FcPatternAddLangSet(pat, FC_LANG, ls);
  FcLangSetDestroy(ls);
  // The "ja" language is part of the request, yet fontconfig still returns its closest match,
  // which may be some other font; the check after the match refuses one without Japanese coverage.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pat, &res);
  FcPatternDestroy(pat);
  if (!match) {
    why = "no font matched";
    return {};
  }
  std::string file;
  FcChar8* f = nullptr;
  FcLangSet* have = nullptr;
  bool japanese = FcPatternGetLangSet(match, FC_LANG, 0, &have) == FcResultMatch &&
                  FcLangSetHasLang(have, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
  if (!japanese) {
    why = "no installed font has the Japanese character set";
  } else if (FcPatternGetString(match, FC_FILE, 0, &f) == FcResultMatch) {
    file = reinterpret_cast<const char*>(f);
  } else {
    why = "the matched font has no file";
  }
  FcPatternDestroy(match);
  return file;
}

}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& family, const std::string& package) {
  auto fail = [&](const std::string& why) -> FontError {
    return FontError("cannot load the font " + family + " (Debian package " + package +
                     "): " + why);
  };
  std::string why;
  std::string file = FindFontFile(family, why);
  if (file.empty()) throw fail(why);
  // The Font is owned before FreeType is touched, and lib_ is stored before the face is opened, so
  // a throw on any later step still releases what was made through ~Font.
  std::shared_ptr<Font> font(new Font());
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib)) throw fail("FreeType could not be initialised");
  font->lib_ = lib;
  FT_Face face = nullptr;
  if (FT_New_Face(lib, file.c_str(), 0, &face)) throw fail("FreeType cannot read " + file);
  font->face_ = face;
  if (!FT_IS_SCALABLE(face)) throw fail(file + " is not an outline font");
  font->file_ = file;
  return font;
}

Font::~Font() {
  if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
  if (lib_) FT_Done_FreeType(static_cast<FT_Library>(lib_));
}

void Font::Size(double points) {
  // FreeType's 26.6 fixed point: 12 points become 768; sizes that round below 1 are raised to 1.
  long s = std::lround(points * 64);
  if (s < 1) s = 1;
  // The last size set is remembered so a run of glyphs at one size sets it once.
  if (s == size26_) return;
  FT_Set_Char_Size(static_cast<FT_Face>(face_), 0, s, 96, 96);
  size26_ = s;
}

const Font::Glyph& Font::Get(double points, char32_t cp) {
  long s = std::lround(points * 64);
  auto key = std::make_pair(s, cp);
  auto it = glyphs_.find(key);
  // A failed FT_Load_Char still caches a default Glyph under this key, so the failure is not
  // retried.
  if (it != glyphs_.end()) return it->second;
  Size(points);
  Glyph g;
  FT_Face face = static_cast<FT_Face>(face_);
  if (FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) == 0) {
    FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    g.Left = slot->bitmap_left;
    g.Top = slot->bitmap_top;
    g.Width = static_cast<int>(bm.width);
    g.Height = static_cast<int>(bm.rows);
    // Kept in FreeType's 26.6 units, not shifted to whole pixels.
    g.Advance = static_cast<int>(slot->advance.x);
    g.Bits.assign(static_cast<size_t>(g.Width) * g.Height, 0);
    for (int y = 0; y < g.Height; ++y) {
      const unsigned char* row = bm.buffer + y * bm.pitch;
      for (int x = 0; x < g.Width; ++x) {
        // Mono rows pack eight pixels a byte, most significant bit first; any other pixel mode is
        // cut at half grey.
        bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] >> (7 - (x & 7))) & 1
                                                       : row[x] >= 128;
        g.Bits[static_cast<size_t>(y) * g.Width + x] = on ? 1 : 0;
      }
    }
  }
  return glyphs_.emplace(key, std::move(g)).first->second;
}

int Font::Ascender(double points) {
  long s = std::lround(points * 64);
  auto it = metrics_.find(s);
  if (it == metrics_.end()) {
    Size(points);
    const FT_Size_Metrics& m = static_cast<FT_Face>(face_)->size->metrics;
    // Rounded up to whole pixels: an ascender of 1000 in 26.6, 15.6 pixels, gives (1000 + 63) >> 6
    // = 16. The line height is stored alongside it.
    it = metrics_.emplace(s, std::make_pair(static_cast<int>((m.ascender + 63) >> 6),
                                            static_cast<int>((m.height + 63) >> 6)))
             .first;
  }
  return it->second.first;
}

int Font::LineHeight(double points) {
  // Called only to fill the metrics cache for this size, so the lookup that follows finds the
  // entry.
  Ascender(points);
  return metrics_[std::lround(points * 64)].second;
}

std::u32string DecodeUtf8(const std::string& s) {
  std::u32string out;
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // `n` is the number of continuation bytes; a stray continuation byte or a lead from 0xF8 up
    // gives -1. The mask keeps 5, 4 or 3 payload bits of the lead.
    const int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    char32_t cp = n <= 0 ? c : c & (0x3F >> n);
    // A sequence running past the end of the string fails here. For "é", C3 A9: n is 1, cp starts
    // at 0x03 and becomes (0x03 << 6) | 0x29 = 0xE9.
    bool ok = n >= 0 && i + n < s.size();
    for (int k = 1; ok && k <= n; ++k) {
      const unsigned char d = static_cast<unsigned char>(s[i + k]);
      ok = (d >> 6) == 2;
      cp = (cp << 6) | (d & 0x3F);
    }
    // A bad sequence becomes U+FFFD and only its first byte is consumed, so decoding resumes at
    // the next byte.
    if (!ok) {
      out += char32_t(0xFFFD);
      ++i;
      continue;
    }
    out += cp;
    i += static_cast<size_t>(n) + 1;
  }
  return out;
}

}  // namespace kestravo
