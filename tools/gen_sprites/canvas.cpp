/*
 * Builds pixel-art sprites from boolean masks. Shape keeps one on/off flag per pixel, combined
 * with set operators and reshaped by grow, shrink, shift and mirror, while the factory functions
 * rasterize geometric primitives into Shapes by testing pixel centers. Sprite paints Shapes with
 * palette indices, either flat, outlined, or shaded through a Ramp. Each shading method derives a
 * surface normal per pixel (bevel from inner distance, sphere, torus, horizontal cylinder) and
 * turns its dot product with a light direction into a ramp index. Silhouette and Outline read back
 * the pixels painted so far, so an outline belongs after the other drawing.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace spritegen {

// ---------------------------------------------------------------- Shape

Shape& Shape::operator|=(const Shape& o) {
  for (std::size_t i = 0; i < on_.size(); ++i) on_[i] = on_[i] | o.on_[i];
  return *this;
}

Shape& Shape::operator&=(const Shape& o) {
  for (std::size_t i = 0; i < on_.size(); ++i) on_[i] = on_[i] & o.on_[i];
  return *this;
}

Shape& Shape::operator-=(const Shape& o) {
  // Set difference: every pixel on in o is cleared, and the others keep their value.
  for (std::size_t i = 0; i < on_.size(); ++i) on_[i] = o.on_[i] ? 0 : on_[i];
  return *this;
}

// Each of the n passes turns on every off pixel that has an on neighbour (four sides, plus corners
// when diagonal). It reads cur and writes next, so one pass grows by exactly one pixel: a lone
// pixel becomes a 5-pixel plus, or a 3x3 square with diagonals.
Shape Shape::Grown(int n, bool diagonal) const {
  Shape cur = *this;
  for (int k = 0; k < n; ++k) {
    Shape next = cur;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        if (cur.Has(x, y)) continue;
        bool near = cur.Has(x - 1, y) || cur.Has(x + 1, y) || cur.Has(x, y - 1) || cur.Has(x, y + 1);
        if (diagonal)
          near = near || cur.Has(x - 1, y - 1) || cur.Has(x + 1, y - 1) || cur.Has(x - 1, y + 1) ||
                 cur.Has(x + 1, y + 1);
        if (near) next.Put(x, y);
      }
    cur = next;
  }
  return cur;
}

// The inverse of Grown: each pass clears every on pixel that has an off neighbour, again reading
// cur and writing next so only one layer goes per pass.
Shape Shape::Shrunk(int n, bool diagonal) const {
  Shape cur = *this;
  for (int k = 0; k < n; ++k) {
    Shape next = cur;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        if (!cur.Has(x, y)) continue;
        bool edge = !cur.Has(x - 1, y) || !cur.Has(x + 1, y) || !cur.Has(x, y - 1) || !cur.Has(x, y + 1);
        if (diagonal)
          edge = edge || !cur.Has(x - 1, y - 1) || !cur.Has(x + 1, y - 1) || !cur.Has(x - 1, y + 1) ||
                 !cur.Has(x + 1, y + 1);
        if (edge) next.Put(x, y, false);
      }
    cur = next;
  }
  return cur;
}

Shape Shape::Shifted(int dx, int dy) const {
  Shape out(w_, h_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (Has(x, y)) out.Put(x + dx, y + dy);
  return out;
}

// Horizontal flip: on width 8, column 0 lands on 7 and column 3 on 4.
Shape Shape::MirroredX() const {
  Shape out(w_, h_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (Has(x, y)) out.Put(w_ - 1 - x, y);
  return out;
}

// The one-pixel inner rim, meaning the pixels that a single shrink step would remove.
Shape Shape::Border() const { return *this - Shrunk(1); }

// ---------------------------------------------------------------- factories

namespace {

// A pixel is on when its center (x + 0.5, y + 0.5) satisfies the predicate.
template <typename Pred>
Shape Sample(int w, int h, Pred inside) {
  Shape s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (inside(x + 0.5, y + 0.5)) s.Put(x, y);
  return s;
}

double SegmentDistance(Pt p, Pt a, Pt b) {
  const double vx = b.x - a.x, vy = b.y - a.y;
  const double len2 = vx * vx + vy * vy;
  // The projection parameter is clamped to [0, 1], so points past either end measure to the nearer
  // endpoint. A zero-length segment uses t = 0, which is the distance to a.
  double t = len2 > 0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  const double dx = p.x - (a.x + t * vx), dy = p.y - (a.y + t * vy);
  return std::sqrt(dx * dx + dy * dy);
}

// Distance (in 8-connected steps) from every pixel of the shape to the
// nearest pixel outside it; 0 outside.
std::vector<int> InnerDistance(const Shape& s) {
  const int w = s.w(), h = s.h();
  std::vector<int> d(static_cast<std::size_t>(w * h), 0);
  std::deque<std::pair<int, int>> queue;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!s.Has(x, y)) continue;
      bool edge = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (!s.Has(x + dx, y + dy)) edge = true;
      // Pixels with any off pixel among their 8 neighbours seed the breadth-first search at 1.
      // Pops then give unvisited (still 0) neighbours the popped distance + 1, and first
      // assignment is final because the queue runs in distance order. A 5x5 square gets rings 1, 2
      // and a center of 3.
      if (edge) {
        d[static_cast<std::size_t>(y * w + x)] = 1;
        queue.emplace_back(x, y);
      }
    }
  while (!queue.empty()) {
    auto [x, y] = queue.front();
    queue.pop_front();
    const int next = d[static_cast<std::size_t>(y * w + x)] + 1;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx, ny = y + dy;
        if (!s.Has(nx, ny)) continue;
        int& dn = d[static_cast<std::size_t>(ny * w + nx)];
        if (dn == 0) {
          dn = next;
          queue.emplace_back(nx, ny);
        }
      }
  }
  return d;
}

}  // namespace

Shape Disc(int w, int h, double cx, double cy, double r) {
  return Sample(w, h, [&](double x, double y) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
  });
}

Shape Ellipse(int w, int h, double cx, double cy, double rx, double ry) {
  return Sample(w, h, [&](double x, double y) {
    const double u = (x - cx) / rx, v = (y - cy) / ry;
    return u * u + v * v <= 1.0;
  });
}

Shape Poly(int w, int h, const std::vector<Pt>& pts) {
  return Sample(w, h, [&](double x, double y) {
    bool in = false;
    // Even-odd ray test. j trails i, so every edge is checked, including the closing edge from the
    // last point to the first. The straddle check skips horizontal edges, so b.y - a.y is never
    // zero in the division.
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const Pt& a = pts[i];
      const Pt& b = pts[j];
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
  });
}

Shape SymPoly(int w, int h, const std::vector<Pt>& pts, double axis) {
  std::vector<Pt> mirrored;
  mirrored.reserve(pts.size());
  // Reflects across the vertical line x = axis: with axis 8, x = 3 maps to 13.
  for (const Pt& p : pts) mirrored.push_back({2 * axis - p.x, p.y});
  return Poly(w, h, pts) | Poly(w, h, mirrored);
}

Shape Capsule(int w, int h, Pt a, Pt b, double r) {
  return Sample(w, h, [&](double x, double y) { return SegmentDistance({x, y}, a, b) <= r; });
}

// Corners are inclusive: Box(..., 2, 2, 4, 3) sets 3x2 = 6 pixels.
Shape Box(int w, int h, int x0, int y0, int x1, int y1) {
  Shape s(w, h);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) s.Put(x, y);
  return s;
}

Shape LineShape(int w, int h, Pt a, Pt b) {
  Shape s(w, h);
  const double dx = b.x - a.x, dy = b.y - a.y;
  // steps is the longer axis span rounded up, at least 1, so consecutive samples move at most one
  // pixel per axis. For (0,0) to (3,1) the samples are (0,0), (1,0), (2,0), (3,1).
  const int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(dx), std::fabs(dy)))));
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    s.Put(static_cast<int>(std::floor(a.x + t * dx)), static_cast<int>(std::floor(a.y + t * dy)));
  }
  return s;
}

std::uint8_t Ramp::operator[](int i) const {
  // Out-of-range indices clamp to the ends, so shading may overshoot: -1 gives the first tone and
  // size() gives the last.
  return tones[static_cast<std::size_t>(std::clamp(i, 0, size() - 1))];
}

double Bayer4(int x, int y) {
  static constexpr int kM[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // x and y wrap every 4 pixels. Adding 0.5 before dividing keeps thresholds strictly inside (0,
  // 1), from 0.03125 to 0.96875.
  return (kM[y & 3][x & 3] + 0.5) / 16.0;
}

// ---------------------------------------------------------------- Sprite

void Sprite::Fill(const Shape& s, std::uint8_t c) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (s.Has(x, y)) Set(x, y, c);
}

void Sprite::FillOutlined(const Shape& s, std::uint8_t c, std::uint8_t rim) {
  // The rim is the ring one grow step outside s, so it never overlaps the fill.
  Fill(s.Grown(1) - s, rim);
  Fill(s, c);
}

void Sprite::Bevel(const Shape& s, const Ramp& r, int base, Light l, int width) {
  const std::vector<int> d = InnerDistance(s);
  // Height is the inner distance capped at width, and 0 outside the shape. Central differences of
  // it give the slope at each pixel.
  auto height = [&](int x, int y) {
    if (!s.Has(x, y)) return 0;
    return std::min(d[static_cast<std::size_t>(y * w_ + x)], width);
  };
  const double ll = std::hypot(l.x, l.y);
  // A zero light vector leaves lx and ly at 0, so every pixel keeps the base tone.
  const double lx = ll > 0 ? l.x / ll : 0.0, ly = ll > 0 ? l.y / ll : 0.0;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      if (!s.Has(x, y)) continue;
      const int hx = height(x - 1, y) - height(x + 1, y);
      const int hy = height(x, y - 1) - height(x, y + 1);
      // Outward normal points down the height slope.
      const double nl = std::hypot(hx, hy);
      int tone = base;
      if (nl > 0) {
        const double dot = (hx * lx + hy * ly) / nl;
        const int dist = d[static_cast<std::size_t>(y * w_ + x)];
        // A slope facing the light (dot > 0.35) goes one tone brighter, and one facing away goes
        // one darker. The outermost rim moves two tones when width > 1, and flat interior pixels
        // stay at base.
        const int step = (dist == 1 && width > 1) ? 2 : 1;
        if (dot > 0.35) tone = base + step;
        else if (dot < -0.35) tone = base - step;
      }
      Set(x, y, r[tone]);
    }
}

void Sprite::Sphere(double cx, double cy, double rad, const Ramp& r, Light l, const Shape* clip) {
  const double ln = std::sqrt(l.x * l.x + l.y * l.y + l.z * l.z);
  const double lx = l.x / ln, ly = l.y / ln, lz = l.z / ln;
  const int n = r.size();
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const double u = (x + 0.5 - cx) / rad, v = (y + 0.5 - cy) / rad;
      const double q = u * u + v * v;
      if (q > 1.0) continue;
      if (clip && !clip->Has(x, y)) continue;
      // The disc is treated as a hemisphere whose normal is (u, v, nz). Intensity above 0.97 takes
      // the top tone as a highlight when the ramp has more than two tones. Otherwise [-0.25, 0.95]
      // maps linearly onto the ramp: with n = 5, i = 0.35 gives t = 0.5 and tone 2.
      const double nz = std::sqrt(1.0 - q);
      const double i = u * lx + v * ly + nz * lz;
      int tone;
      if (i > 0.97 && n > 2) {
        tone = n - 1;
      } else {
        const double t = std::clamp((i + 0.25) / 1.2, 0.0, 0.999);
        tone = static_cast<int>(t * (n - 1));
      }
      Set(x, y, r[tone]);
    }
}

void Sprite::Torus(double cx, double cy, double r0, double r1, const Ramp& r, Light l, const Shape* clip) {
  const double ln = std::sqrt(l.x * l.x + l.y * l.y + l.z * l.z);
  const double lx = l.x / ln, ly = l.y / ln, lz = l.z / ln;
  const int n = r.size();
  const double mid = (r0 + r1) / 2.0, half = (r1 - r0) / 2.0;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      const double d = std::hypot(dx, dy);
      // The d == 0 test keeps the division below defined when r0 is 0.
      if (d < r0 || d > r1 || d == 0.0) continue;
      if (clip && !clip->Has(x, y)) continue;
      // t goes from -1 at the inner edge to 1 at the outer edge, tilting the normal radially like
      // a tube. With r0 = 4 and r1 = 8, a pixel at d = 7 gets t = 0.5 and nz ≈ 0.87.
      const double t = std::clamp((d - mid) / half, -1.0, 1.0);
      const double nx = dx / d * t, ny = dy / d * t, nz = std::sqrt(1.0 - t * t);
      const double i = nx * lx + ny * ly + nz * lz;
      int tone;
      if (i > 0.97 && n > 2) {
        tone = n - 1;
      } else {
        const double q = std::clamp((i + 0.25) / 1.2, 0.0, 0.999);
        tone = static_cast<int>(q * (n - 1));
      }
      Set(x, y, r[tone]);
    }
}

void Sprite::RoundX(const Shape& s, const Ramp& r, double lightX) {
  const int n = r.size();
  for (int y = 0; y < h_; ++y) {
    int x = 0;
    while (x < w_) {
      if (!s.Has(x, y)) {
        ++x;
        continue;
      }
      int x1 = x;
      while (x1 + 1 < w_ && s.Has(x1 + 1, y)) ++x1;
      // Each horizontal run is shaded as a cylinder. u spans -1 to 1 across the run, and the part
      // of the light not along x becomes depth. For a run from x = 2 to 5, mid is 4 and half is 2,
      // so px = 2 gives u = -0.75.
      const double mid = (x + x1 + 1) / 2.0, half = (x1 + 1 - x) / 2.0;
      for (int px = x; px <= x1; ++px) {
        const double u = std::clamp((px + 0.5 - mid) / half, -1.0, 1.0);
        const double nz = std::sqrt(std::max(0.0, 1.0 - u * u));
        const double i = u * lightX + nz * std::sqrt(1.0 - lightX * lightX);
        // Because t stays below 1, t * n never reaches n.
        const double t = std::clamp((i + 0.1) / 1.1, 0.0, 0.999);
        Set(px, y, r[static_cast<int>(t * n)]);
      }
      x = x1 + 1;
    }
  }
}

void Sprite::Glow(double cx, double cy, double rad, const Ramp& r, const Shape* clip) {
  const int n = r.size();
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / rad;
      if (d > 1.0) continue;
      if (clip && !clip->Has(x, y)) continue;
      // Brightness falls off linearly from the center, which takes the last tone: with n = 4, d =
      // 0.5 gives index 2.
      const double t = std::clamp(1.0 - d, 0.0, 0.999);
      Set(x, y, r[static_cast<int>(t * n)]);
    }
}

Shape Sprite::Silhouette() const {
  Shape s(w_, h_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (Solid(x, y)) s.Put(x, y);
  return s;
}

void Sprite::Outline(bool diagonal) {
  const Shape s = Silhouette();
  // Paints the ring just outside everything currently solid, so it should come after the other
  // drawing.
  Fill(s.Grown(1, diagonal) - s, kNearBlack);
}

}  // namespace spritegen
