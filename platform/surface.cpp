/*
 * Implements the drawing operations of the software surface. Each operation turns the game's real
 * coordinates into pixels with Pix and converts the colour to native pixels once per call. It then
 * writes rows straight into px_, mostly through Span, which clips each run to the surface. Every
 * drawing call, including BitBlt on its destination, sets Dirty even when nothing lands on the
 * surface.
 */
#include "platform/surface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/font.h"

namespace kestravo {

namespace {

// Pixel coordinates from the game's real coordinates: nearest, halves even.
int Pix(double v) {
  // NaN fails both comparisons and lands on the negative bound, and infinities or huge values are
  // clamped, so the int conversion below stays defined.
  if (!(v > -1e9 && v < 1e9)) return v > 0 ? 1000000000 : -1000000000;
  // Under the default rounding mode, 2.5 gives 2 and 3.5 gives 4.
  return static_cast<int>(std::nearbyint(v));
}

}  // namespace

int32_t QBColor(int index) {
  static constexpr int32_t kPalette[16] = {
      RGB(0, 0, 0),       RGB(0, 0, 128),     RGB(0, 128, 0),   RGB(0, 128, 128),
      RGB(128, 0, 0),     RGB(128, 0, 128),   RGB(128, 128, 0), RGB(192, 192, 192),
      RGB(128, 128, 128), RGB(0, 0, 255),     RGB(0, 255, 0),   RGB(0, 255, 255),
      RGB(255, 0, 0),     RGB(255, 0, 255),   RGB(255, 255, 0), RGB(255, 255, 255)};
  // Any index wraps into the table, so 17 gives colour 1 and -1 gives colour 15.
  return kPalette[index & 15];
}

void Surface::Resize(int w, int h) {
  // A negative size gives an empty surface rather than a failed allocation.
  w_ = std::max(w, 0);
  h_ = std::max(h, 0);
  px_.assign(static_cast<size_t>(w_) * h_, 0);
  Dirty = true;
}

void Surface::Cls() {
  std::fill(px_.begin(), px_.end(), 0u);
  CurrentX = 0;
  CurrentY = 0;
  Dirty = true;
}

void Surface::Span(int y, int x1, int x2, uint32_t native) {
  if (y < 0 || y >= h_) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, w_ - 1);
  // A run lying wholly left or right of the surface ends up with x1 > x2 here.
  if (x1 > x2) return;
  std::fill(Row(y) + x1, Row(y) + x2 + 1, native);
}

void Surface::Circle(double x, double y, double r, std::optional<int32_t> outline) {
  Dirty = true;
  const int cx = Pix(x), cy = Pix(y);
  const uint32_t edge = ToNative(outline ? *outline : ForeColor);
  const uint32_t fill = ToNative(FillColor);
  // A negative or NaN radius draws nothing, though Dirty is already set.
  if (!(r >= 0)) return;
  const int ri = Pix(r);
  if (ri == 0) {
    if (cx >= 0 && cx < w_ && cy >= 0 && cy < h_) Row(cy)[cx] = edge;
    return;
  }
  if (ri > 100000) return;
  // The disc covers the pixels whose centres lie within r + 1/2 of the
  // centre; its circumference is the outermost pixel of each row and column.
  const long long lim = static_cast<long long>(ri) * ri + ri;
  auto half = [&](int dy) {
    long long rest = lim - static_cast<long long>(dy) * dy;
    if (rest < 0) return -1;
    // The two loops correct any error of the floating square root, so hw is exactly the largest
    // value with hw² ≤ rest.
    int hw = static_cast<int>(std::sqrt(static_cast<double>(rest)));
    while (static_cast<long long>(hw + 1) * (hw + 1) <= rest) ++hw;
    while (static_cast<long long>(hw) * hw > rest) --hw;
    return hw;
  };
  const int top = std::max(-ri, -cy), bottom = std::min(ri, h_ - 1 - cy);
  for (int dy = top; dy <= bottom; ++dy) {
    const int hw = half(dy);
    if (hw < 0) continue;
    // Pixels of this row that have no neighbour above or below inside the
    // disc belong to the circumference too.
    const int inner = std::min(half(dy - 1), half(dy + 1));
    const int py = cy + dy;
    if (inner < 0) {
      Span(py, cx - hw, cx + hw, edge);
      continue;
    }
    Span(py, cx - hw, cx - inner - 1, edge);
    Span(py, cx + inner + 1, cx + hw, edge);
    if (inner >= 1) Span(py, cx - inner + 1, cx + inner - 1, fill);
    Span(py, cx - inner, cx - inner, inner == hw ? edge : fill);
    Span(py, cx + inner, cx + inner, inner == hw ? edge : fill);
  }
}

void Surface::Line(double x1, double y1, double x2, double y2, int32_t color, bool relative) {
  Dirty = true;
  if (relative) {
    x2 += x1;
    y2 += y1;
  }
  int ax = Pix(x1), ay = Pix(y1), bx = Pix(x2), by = Pix(y2);
  const uint32_t c = ToNative(color);
  // Lines far off the surface would take long to walk; nothing the game
  // draws comes near these bounds.
  if (std::abs(ax) > 100000 || std::abs(ay) > 100000 || std::abs(bx) > 100000 ||
      std::abs(by) > 100000)
    return;
  const int dx = std::abs(bx - ax), sx = ax < bx ? 1 : -1;
  const int dy = -std::abs(by - ay), sy = ay < by ? 1 : -1;
  // This is Bresenham's walk with dy negative. Each pass steps x, y or both, and each pixel is
  // clipped separately.
  int err = dx + dy;
  for (;;) {
    if (ax >= 0 && ax < w_ && ay >= 0 && ay < h_) Row(ay)[ax] = c;
    if (ax == bx && ay == by) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      ax += sx;
    }
    if (e2 <= dx) {
      err += dx;
      ay += sy;
    }
  }
}

void Surface::Box(double x1, double y1, double x2, double y2, int32_t color, bool relative) {
  Dirty = true;
  if (relative) {
    x2 += x1;
    y2 += y1;
  }
  int ax = Pix(x1), ay = Pix(y1), bx = Pix(x2), by = Pix(y2);
  // The corners may be given in any order.
  if (ax > bx) std::swap(ax, bx);
  if (ay > by) std::swap(ay, by);
  const uint32_t c = ToNative(color);
  for (int y = std::max(ay, 0); y <= std::min(by, h_ - 1); ++y) Span(y, ax, bx, c);
}

void Surface::Print(const std::string& text) {
  Dirty = true;
  if (!font_) return;
  const double pt = FontSize;
  const int baseline = Pix(CurrentY) + font_->Ascender(pt);
  // The pen is in 1/64 pixel units, so glyph advances accumulate without rounding. It is shifted
  // right by 6 to find the glyph's pixel column.
  long pen = std::lround(CurrentX * 64);
  const uint32_t c = ToNative(ForeColor);
  for (char32_t cp : DecodeUtf8(text)) {
    const Font::Glyph& g = font_->Get(pt, cp);
    const int gx = static_cast<int>(pen >> 6) + g.Left;
    const int gy = baseline - g.Top;
    for (int y = 0; y < g.Height; ++y) {
      const int py = gy + y;
      if (py < 0 || py >= h_) continue;
      const uint8_t* bits = g.Bits.data() + static_cast<size_t>(y) * g.Width;
      uint32_t* row = Row(py);
      for (int x = 0; x < g.Width; ++x) {
        const int px = gx + x;
        if (bits[x] && px >= 0 && px < w_) row[px] = c;
      }
    }
    pen += g.Advance;
  }
  // The text position always returns to column 0, not to where the print began.
  CurrentX = 0;
  CurrentY += font_->LineHeight(pt);
}

void Surface::BitBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy,
                     Rop rop) {
  dst.Dirty = true;
  // Clip to the source, then to the destination.
  if (sx < 0) { x -= sx; w += sx; sx = 0; }
  if (sy < 0) { y -= sy; h += sy; sy = 0; }
  w = std::min(w, src.w_ - sx);
  h = std::min(h, src.h_ - sy);
  if (x < 0) { sx -= x; w += x; x = 0; }
  if (y < 0) { sy -= y; h += y; y = 0; }
  w = std::min(w, dst.w_ - x);
  h = std::min(h, dst.h_ - y);
  if (w <= 0 || h <= 0) return;
  for (int r = 0; r < h; ++r) {
    uint32_t* d = dst.Row(y + r) + x;
    const uint32_t* s = src.Row(sy + r) + sx;
    switch (rop) {
      case Rop::SrcCopy:
        std::copy(s, s + w, d);
        break;
      case Rop::SrcAnd:
        for (int i = 0; i < w; ++i) d[i] &= s[i];
        break;
      case Rop::SrcPaint:
        for (int i = 0; i < w; ++i) d[i] |= s[i];
        break;
    }
  }
}

}  // namespace kestravo
