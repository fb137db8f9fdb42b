// The software drawing surface: Picture1 and the sprite sheets.
//
// Pixels are kept in the window's native layout, 0x00RRGGBB, so showing a
// frame is a plain row copy. The game's colour values (red + 256 x green +
// 65536 x blue) are converted where they enter the surface. Every operation
// clips to the surface.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestravo {

class Font;

// A game colour from its three channels, as red + 256 x green + 65536 x blue.
constexpr int32_t RGB(int r, int g, int b) {
  return static_cast<int32_t>(r) + 256 * static_cast<int32_t>(g) +
         65536 * static_cast<int32_t>(b);
}

// The 16 colours of the PC text-mode palette, by index 0 to 15.
int32_t QBColor(int index);

// Game colour (0x00BBGGRR) to native pixel (0x00RRGGBB) and back.
constexpr uint32_t ToNative(int32_t c) {
  const uint32_t u = static_cast<uint32_t>(c);
  return ((u & 0xFFu) << 16) | (u & 0xFF00u) | ((u >> 16) & 0xFFu);
}
constexpr int32_t FromNative(uint32_t p) {
  return static_cast<int32_t>(((p >> 16) & 0xFFu) | (p & 0xFF00u) |
                              ((p & 0xFFu) << 16));
}

enum class Rop { SrcCopy, SrcAnd, SrcPaint };

class Surface {
 public:
  Surface() = default;
  Surface(int w, int h) { Resize(w, h); }

  // New size, all black.
  void Resize(int w, int h);
  int Width() const { return w_; }
  int Height() const { return h_; }

  uint32_t Pixel(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }
  void SetPixel(int x, int y, uint32_t native) {
    px_[static_cast<size_t>(y) * w_ + x] = native;
    Dirty = true;
  }
  const uint32_t* Row(int y) const { return px_.data() + static_cast<size_t>(y) * w_; }
  uint32_t* Row(int y) { return px_.data() + static_cast<size_t>(y) * w_; }

  // Clear: the whole surface black, and the text position to (0, 0).
  void Cls();
  // A disc of radius r centred at (x, y): the inside in FillColor, the
  // circumference in `outline`, or in ForeColor when none is passed.
  void Circle(double x, double y, double r, std::optional<int32_t> outline = std::nullopt);
  // A line from (x1, y1) to (x2, y2), or to (x1 + x2, y1 + y2) when relative.
  void Line(double x1, double y1, double x2, double y2, int32_t color, bool relative = false);
  // A solid box between two corners, both included; the second corner may be
  // given relative to the first (as a width and a height).
  void Box(double x1, double y1, double x2, double y2, int32_t color, bool relative = false);
  // Prints UTF-8 text at the text position in ForeColor at FontSize points,
  // painting only the glyphs; then moves the text position to the left edge
  // of the next line.
  void Print(const std::string& text);

  // Copies a w x h rectangle at (sx, sy) of `src` to (x, y) of `dst`,
  // combined bit by bit by `rop`. Only what falls on both surfaces is used.
  static void BitBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy,
                     Rop rop);

  void SetFont(std::shared_ptr<Font> font) { font_ = std::move(font); }
  const std::shared_ptr<Font>& GetFont() const { return font_; }

  int32_t FillColor = 0;
  int32_t ForeColor = 0;
  double CurrentX = 0;
  double CurrentY = 0;
  double FontSize = 9;
  // Set by every drawing operation; the platform clears it when it shows
  // the surface.
  bool Dirty = true;

 private:
  void Span(int y, int x1, int x2, uint32_t native);
  int w_ = 0, h_ = 0;
  std::vector<uint32_t> px_;
  std::shared_ptr<Font> font_;
};

}  // namespace kestravo
