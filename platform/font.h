// Monochrome glyphs of one outline face, found through fontconfig and drawn
// with FreeType without anti-aliasing, so that printing a text again in
// black removes exactly what was printed.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kestravo {

struct FontError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Font {
 public:
  struct Glyph {
    int Left = 0;     // from the pen position to the first column
    int Top = 0;      // from the baseline up to the first row
    int Width = 0, Height = 0;
    int Advance = 0;  // pen advance in 1/64 pixel
    std::vector<uint8_t> Bits;  // Width x Height, 1 where the glyph is set
  };

  // The face that fontconfig matches for `family` and the Japanese language.
  // Throws FontError naming the family and the Debian package `package`.
  static std::shared_ptr<Font> Load(const std::string& family, const std::string& package);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& File() const { return file_; }
  // Glyph of a code point at `points` points, 96 dots per inch.
  const Glyph& Get(double points, char32_t cp);
  // Distance from the top of a text line to its baseline, and the line
  // height, in pixels.
  int Ascender(double points);
  int LineHeight(double points);

 private:
  Font() = default;
  void Size(double points);
  void* lib_ = nullptr;   // FT_Library
  void* face_ = nullptr;  // FT_Face
  std::string file_;
  long size26_ = -1;
  std::map<std::pair<long, char32_t>, Glyph> glyphs_;
  std::map<long, std::pair<int, int>> metrics_;
};

// Decodes UTF-8; malformed bytes come out as U+FFFD.
std::u32string DecodeUtf8(const std::string& s);

}  // namespace kestravo
