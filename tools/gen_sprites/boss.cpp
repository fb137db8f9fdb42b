// Boss sheet painter: the four stage bosses, drawn in code.
//
// Each boss is painted on a 256 x 256 canvas as a stack of parts. A part is
// a filled shape (a signed distance function) with a height profile; the
// height gives a surface normal, the normal a brightness under a light from
// the upper left, and the brightness picks a tone from the part's colour
// ramp (a few colours of the palette cube, dark to light). Details (grooves,
// rivets, vents, lamps) then raise or lower the tones of what lies beneath.
// A last pass draws the dark outlines: one pixel around the whole silhouette
// and one pixel along every edge where a part lies over another. The mask is
// the set of pixels the canvas covers, outlines included, so every coloured
// image pixel is masked by construction.
//
// Canvas coordinates are relative to the cell centre (pixel 128, 128), x to
// the right and y down, so the guns of the attack patterns can be placed at
// their offsets from the boss centre directly. Shapes are evaluated at pixel
// centres, so a shape and its mirror image (x -> -x) cover mirrored pixels.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "sprites.h"

namespace {

constexpr int kCell = 256;
constexpr int kCentre = 128;
constexpr int kSheetW = 1024;
constexpr std::uint8_t kNearBlack = 0;
constexpr std::uint8_t kNearWhite = 215;

// Palette index of the cube colour with level indices r, g, b (0 to 5).
constexpr std::uint8_t Cube(int r, int g, int b) {
  return static_cast<std::uint8_t>(36 * r + 6 * g + b);
}

using Ramp = std::vector<std::uint8_t>;

// ---------------------------------------------------------------------------
// Shapes: signed distance (negative inside) with a bounding box.

using Sdf = std::function<float(float, float)>;

struct Shape {
  Sdf d;
  float x0, y0, x1, y1;  // bounding box (inclusive)
};

struct P2 {
  float x, y;
};

Shape Circle(float cx, float cy, float r) {
  return {[=](float x, float y) { return std::hypot(x - cx, y - cy) - r; }, cx - r - 1, cy - r - 1,
          cx + r + 1, cy + r + 1};
}

Shape Ellipse(float cx, float cy, float rx, float ry) {
  return {[=](float x, float y) {
            const float k = std::hypot((x - cx) / rx, (y - cy) / ry);
            return (k - 1.0f) * std::min(rx, ry);
          },
          cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1};
}

// Axis-aligned box with corners rounded by r.
Shape Box(float x0, float y0, float x1, float y1, float r = 0) {
  const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  const float hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
  return {[=](float x, float y) {
            const float qx = std::abs(x - cx) - hx + r;
            const float qy = std::abs(y - cy) - hy + r;
            const float out = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
            return out + std::min(std::max(qx, qy), 0.0f) - r;
          },
          x0 - 1, y0 - 1, x1 + 1, y1 + 1};
}

// Segment from a to b, thickened by r (a capsule).
Shape Capsule(P2 a, P2 b, float r) {
  return {[=](float x, float y) {
            const float bx = b.x - a.x, by = b.y - a.y;
            const float px = x - a.x, py = y - a.y;
            const float len2 = bx * bx + by * by;
            const float t = len2 > 0 ? std::clamp((px * bx + py * by) / len2, 0.0f, 1.0f) : 0.0f;
            return std::hypot(px - bx * t, py - by * t) - r;
          },
          std::min(a.x, b.x) - r - 1, std::min(a.y, b.y) - r - 1, std::max(a.x, b.x) + r + 1,
          std::max(a.y, b.y) + r + 1};
}

// Closed polygon (either winding), exact distance.
Shape Poly(std::vector<P2> pts) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const P2& p : pts) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {[pts = std::move(pts)](float x, float y) {
            float best = 1e9f;
            bool inside = false;
            const std::size_t n = pts.size();
            for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
              const P2 a = pts[j], b = pts[i];
              const float ex = b.x - a.x, ey = b.y - a.y;
              const float wx = x - a.x, wy = y - a.y;
              const float len2 = ex * ex + ey * ey;
              const float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
              best = std::min(best, std::hypot(wx - ex * t, wy - ey * t));
              if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * ex / ey) inside = !inside;
            }
            // A pixel centre on an edge counts as outside, whichever way the
            // edge runs, so a polygon and its mirror image cover mirrored pixels.
            if (best < 1e-3f) return best;
            return inside ? -best : best;
          },
          x0 - 1, y0 - 1, x1 + 1, y1 + 1};
}

Shape Inter(const Shape& a, const Shape& b) {
  return {[a = a.d, b = b.d](float x, float y) { return std::max(a(x, y), b(x, y)); },
          std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

Shape Minus(const Shape& a, const Shape& b) {
  return {[a = a.d, b = b.d](float x, float y) { return std::max(a(x, y), -b(x, y)); }, a.x0, a.y0,
          a.x1, a.y1};
}

// The shape grown (k > 0) or shrunk (k < 0) by k pixels.
Shape Grow(const Shape& a, float k) {
  return {[a = a.d, k](float x, float y) { return a(x, y) - k; }, a.x0 - std::max(k, 0.0f),
          a.y0 - std::max(k, 0.0f), a.x1 + std::max(k, 0.0f), a.y1 + std::max(k, 0.0f)};
}

// A polygon given for the right half (x >= 0), mirrored into a whole.
Shape SymPoly(std::vector<P2> half) {
  std::vector<P2> pts = half;
  for (auto it = half.rbegin(); it != half.rend(); ++it) pts.push_back({-it->x, it->y});
  return Poly(std::move(pts));
}

// Points with x scaled by s (s = -1 mirrors them to the left side).
std::vector<P2> Mx(float s, std::vector<P2> pts) {
  for (P2& p : pts) p.x *= s;
  return pts;
}

// ---------------------------------------------------------------------------
// Height profiles: the surface height over a pixel, in pixels.

using Height = std::function<float(float, float)>;

Height Flat() {
  return [](float, float) { return 0.0f; };
}

// A plate whose rim rounds off over a width of b pixels.
Height Bevel(const Shape& s, float b) {
  return [d = s.d, b](float x, float y) {
    const float t = std::clamp(-d(x, y) / b, 0.0f, 1.0f);
    return b * (1.0f - (1.0f - t) * (1.0f - t));
  };
}

// An ellipsoid cap over the ellipse (cx, cy, rx, ry), h pixels high.
Height Dome(float cx, float cy, float rx, float ry, float h) {
  return [=](float x, float y) {
    const float q = ((x - cx) / rx) * ((x - cx) / rx) + ((y - cy) / ry) * ((y - cy) / ry);
    return h * std::sqrt(std::max(0.0f, 1.0f - q));
  };
}

// A tube lying along y (round across x), centred at cx with radius r.
Height TubeY(float cx, float r, float h) {
  return [=](float x, float) {
    const float q = (x - cx) / r;
    return h * std::sqrt(std::max(0.0f, 1.0f - q * q));
  };
}

// A tube lying along x (round across y).
Height TubeX(float cy, float r, float h) {
  return [=](float, float y) {
    const float q = (y - cy) / r;
    return h * std::sqrt(std::max(0.0f, 1.0f - q * q));
  };
}

// A tube along the segment a-b of radius r.
Height TubeAlong(P2 a, P2 b, float r, float h) {
  return [=](float x, float y) {
    const float bx = b.x - a.x, by = b.y - a.y;
    const float len = std::hypot(bx, by);
    const float nx = -by / len, ny = bx / len;
    const float q = ((x - a.x) * nx + (y - a.y) * ny) / r;
    return h * std::sqrt(std::max(0.0f, 1.0f - q * q));
  };
}

Height Add(Height a, Height b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return a(x, y) + b(x, y); };
}

// Dish: a bowl sunk into the surface (the inside of a ring or a nozzle).
Height Bowl(float cx, float cy, float r, float h) {
  return [=](float x, float y) {
    const float q = std::min(1.0f, std::hypot(x - cx, y - cy) / r);
    return -h * std::sqrt(std::max(0.0f, 1.0f - q * q));
  };
}

// ---------------------------------------------------------------------------
// The canvas.

struct Paint {
  int ramp = 0;        // ramp id (Canvas::AddRamp)
  float bias = 0;      // added to the tone before it is rounded
  float dither = 0;    // 0: hard tone bands; up to 1: ordered dither at the band edges
  float gloss = 0;     // strength of the specular highlight (0: none)
  float contrast = 1;  // scales the brightness around the flat-surface value
  int shadow = 0;      // length of the shadow the part casts onto parts beneath
  bool edge = true;    // outlined where it lies over another part
};

class Canvas {
 public:
  Canvas()
      : part_(kCell * kCell, -1),
        ramp_(kCell * kCell, 0),
        tone_(kCell * kCell, 0),
        ink_(kCell * kCell, 0) {}

  int AddRamp(Ramp r) {
    ramps_.push_back(std::move(r));
    return static_cast<int>(ramps_.size()) - 1;
  }
  int RampSize(int id) const { return static_cast<int>(ramps_[id].size()); }

  // Fills the shape as a new part, over whatever lies beneath.
  void Fill(const Shape& s, const Height& h, const Paint& paint) {
    const int id = static_cast<int>(parts_.size());
    parts_.push_back({paint.shadow, paint.edge});
    ForEach(s, [&](int px, int py, float x, float y) {
      const int i = px + kCell * py;
      part_[i] = id;
      ink_[i] = 0;
      ramp_[i] = paint.ramp;
      tone_[i] = ToneAt(h, paint, px, py, x, y);
    });
  }

  // Repaints the pixels of the shape that are already covered, keeping their
  // part: a coat of another colour on a part (panels, stripes, glass).
  void Coat(const Shape& s, const Height& h, const Paint& paint) {
    ForEach(s, [&](int px, int py, float x, float y) {
      const int i = px + kCell * py;
      if (part_[i] < 0) return;
      ink_[i] = 0;
      ramp_[i] = paint.ramp;
      tone_[i] = ToneAt(h, paint, px, py, x, y);
    });
  }

  // Raises or lowers the tones of the covered pixels inside the shape.
  void Shade(const Shape& s, int d) {
    ForEach(s, [&](int px, int py, float, float) { Shift(px - kCentre, py - kCentre, d); });
  }

  // Blackens the covered pixels inside the shape (holes, gaps, slots).
  void Hole(const Shape& s) {
    ForEach(s, [&](int px, int py, float, float) {
      const int i = px + kCell * py;
      if (part_[i] >= 0) ink_[i] = 1;
    });
  }

  void Shift(int x, int y, int d) {
    const int i = Index(x, y);
    if (i < 0 || part_[i] < 0 || ink_[i]) return;
    tone_[i] = std::clamp(tone_[i] + d, 0, RampSize(ramp_[i]) - 1);
  }

  void SetTone(int x, int y, int t) {
    const int i = Index(x, y);
    if (i < 0 || part_[i] < 0) return;
    ink_[i] = 0;
    tone_[i] = std::clamp(t, 0, RampSize(ramp_[i]) - 1);
  }

  void Ink(int x, int y) {
    const int i = Index(x, y);
    if (i >= 0 && part_[i] >= 0) ink_[i] = 1;
  }

  // Visits the pixels of the line from a to b (rounded half away from zero,
  // so a line and its mirror image cover mirrored pixels).
  template <class F>
  static void Line(P2 a, P2 b, F f) {
    const int n = std::max(
        1, static_cast<int>(std::ceil(std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)))));
    int lx = 1 << 30, ly = 1 << 30;
    for (int k = 0; k <= n; ++k) {
      const float t = static_cast<float>(k) / n;
      const int x = static_cast<int>(std::lround(a.x + (b.x - a.x) * t));
      const int y = static_cast<int>(std::lround(a.y + (b.y - a.y) * t));
      if (x == lx && y == ly) continue;
      lx = x;
      ly = y;
      f(x, y);
    }
  }

  // A panel seam: a dark line with a lit lip below and to the right of it.
  void Groove(P2 a, P2 b, int dark = 2, int lip = 1) {
    const bool steep = std::abs(b.y - a.y) > std::abs(b.x - a.x);
    std::vector<std::pair<int, int>> pts;
    Line(a, b, [&](int x, int y) { pts.emplace_back(x, y); });
    for (auto [x, y] : pts) {
      const int lx = steep ? x + 1 : x, ly = steep ? y : y + 1;
      bool onLine = false;
      for (auto [qx, qy] : pts) onLine = onLine || (qx == lx && qy == ly);
      if (!onLine) Shift(lx, ly, lip);
    }
    for (auto [x, y] : pts) Shift(x, y, -dark);
  }

  void InkLine(P2 a, P2 b) {
    Line(a, b, [&](int x, int y) { Ink(x, y); });
  }

  // A rivet head: lit on its upper left, shadowed on its lower right.
  void Rivet(int x, int y) {
    Shift(x + 1, y + 1, -2);
    Shift(x + 1, y, -1);
    Shift(x, y + 1, -1);
    const int i = Index(x, y);
    if (i >= 0 && part_[i] >= 0 && !ink_[i]) tone_[i] = RampSize(ramp_[i]) - 1;
  }

  // Writes the image cell and the mask cell of this canvas into the sheet.
  void Emit(std::vector<std::uint8_t>& px, int cellX) {
    CastShadows();
    DrawOutlines();
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x) {
        const int i = x + kCell * y;
        const bool solid = part_[i] >= 0;
        std::uint8_t c = kNearBlack;
        if (solid && !ink_[i]) c = ramps_[ramp_[i]][tone_[i]];
        px[cellX + x + kSheetW * y] = c;
        px[cellX + x + kSheetW * (y + kCell)] = solid ? kNearBlack : kNearWhite;
      }
    }
  }

 private:
  struct PartInfo {
    int shadow;
    bool edge;
  };

  static int Index(int x, int y) {
    const int px = x + kCentre, py = y + kCentre;
    if (px < 0 || py < 0 || px >= kCell || py >= kCell) return -1;
    return px + kCell * py;
  }

  template <class F>
  static void ForEach(const Shape& s, F f) {
    const int px0 = std::max(0, static_cast<int>(std::floor(s.x0)) + kCentre);
    const int py0 = std::max(0, static_cast<int>(std::floor(s.y0)) + kCentre);
    const int px1 = std::min(kCell - 1, static_cast<int>(std::ceil(s.x1)) + kCentre);
    const int py1 = std::min(kCell - 1, static_cast<int>(std::ceil(s.y1)) + kCentre);
    for (int py = py0; py <= py1; ++py) {
      for (int px = px0; px <= px1; ++px) {
        const float x = static_cast<float>(px - kCentre), y = static_cast<float>(py - kCentre);
        if (s.d(x, y) < 0) f(px, py, x, y);
      }
    }
  }

  // The tone of a pixel: the height's slope gives the normal, the normal a
  // brightness under the light from the upper left (0.6 on a flat surface).
  int ToneAt(const Height& h, const Paint& paint, int px, int py, float x, float y) const {
    constexpr float e = 0.5f;
    const float gx = (h(x + e, y) - h(x - e, y)) / (2 * e);
    const float gy = (h(x, y + e) - h(x, y - e)) / (2 * e);
    float nx = -gx, ny = -gy, nz = 1.0f;
    const float nl = std::sqrt(nx * nx + ny * ny + nz * nz);
    nx /= nl;
    ny /= nl;
    nz /= nl;
    constexpr float lx = -0.52f, ly = -0.62f, lz = 0.59f;  // normalised, from the upper left
    const float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz);
    float b = 0.6f + (diffuse / lz * 0.6f - 0.6f) * paint.contrast;
    if (paint.gloss > 0) {
      // Half vector between the light and the viewer (straight above).
      const float hxv = lx, hyv = ly, hzv = lz + 1.0f;
      const float hl = std::sqrt(hxv * hxv + hyv * hyv + hzv * hzv);
      const float nh = std::max(0.0f, (nx * hxv + ny * hyv + nz * hzv) / hl);
      b += paint.gloss * std::pow(nh, 40.0f);
    }
    const int n = RampSize(paint.ramp);
    static constexpr std::array<float, 16> kBayer = {0, 8,  2, 10, 12, 4, 14, 6,
                                                     3, 11, 1, 9,  15, 7, 13, 5};
    const float dith = (kBayer[(px & 3) + 4 * (py & 3)] + 0.5f) / 16.0f - 0.5f;
    const float t =
        std::clamp(b, 0.0f, 1.2f) * static_cast<float>(n - 1) + paint.bias + dith * paint.dither;
    return std::clamp(static_cast<int>(std::floor(t + 0.5f)), 0, n - 1);
  }

  // A part that casts a shadow darkens the parts beneath it down and to the
  // right of its edge by one tone.
  void CastShadows() {
    std::vector<int> dark(kCell * kCell, 0);
    for (int py = 0; py < kCell; ++py) {
      for (int px = 0; px < kCell; ++px) {
        const int i = px + kCell * py;
        const int p = part_[i];
        if (p < 0) continue;
        for (int k = 1; k <= 12; ++k) {
          if (px - k < 0 || py - k < 0) break;
          const int q = part_[(px - k) + kCell * (py - k)];
          if (q > p && parts_[q].shadow >= k) {
            dark[i] = 1;
            break;
          }
        }
      }
    }
    for (int i = 0; i < kCell * kCell; ++i) {
      if (dark[i] && !ink_[i]) tone_[i] = std::max(0, tone_[i] - 1);
    }
  }

  // Dark outlines: a pixel of a part that borders a part beneath it turns
  // black; then every uncovered pixel next to a covered one becomes a black
  // pixel of the silhouette.
  void DrawOutlines() {
    std::vector<std::uint8_t> edge(kCell * kCell, 0);
    for (int py = 0; py < kCell; ++py) {
      for (int px = 0; px < kCell; ++px) {
        const int i = px + kCell * py;
        const int p = part_[i];
        if (p < 0 || !parts_[p].edge) continue;
        static constexpr int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
        for (int k = 0; k < 4; ++k) {
          const int qx = px + dx[k], qy = py + dy[k];
          if (qx < 0 || qy < 0 || qx >= kCell || qy >= kCell) continue;
          const int q = part_[qx + kCell * qy];
          if (q >= 0 && q < p) edge[i] = 1;
        }
      }
    }
    for (int i = 0; i < kCell * kCell; ++i) {
      if (edge[i]) ink_[i] = 1;
    }
    std::vector<int> grow;
    for (int py = 0; py < kCell; ++py) {
      for (int px = 0; px < kCell; ++px) {
        if (part_[px + kCell * py] >= 0) continue;
        bool near = false;
        for (int qy = py - 1; qy <= py + 1; ++qy) {
          for (int qx = px - 1; qx <= px + 1; ++qx) {
            if (qx < 0 || qy < 0 || qx >= kCell || qy >= kCell) continue;
            near = near || part_[qx + kCell * qy] >= 0;
          }
        }
        if (near) grow.push_back(px + kCell * py);
      }
    }
    const int outline = static_cast<int>(parts_.size());
    parts_.push_back({0, false});
    for (int i : grow) {
      part_[i] = outline;
      ink_[i] = 1;
    }
  }

  std::vector<int> part_;
  std::vector<int> ramp_;
  std::vector<int> tone_;
  std::vector<std::uint8_t> ink_;
  std::vector<Ramp> ramps_;
  std::vector<PartInfo> parts_;
};

// ---------------------------------------------------------------------------
// Colour ramps, dark to light.

const Ramp kGrey = {Cube(0, 0, 1), Cube(1, 1, 2), Cube(2, 2, 2),
                    Cube(3, 3, 3), Cube(4, 4, 4), Cube(5, 5, 5)};
const Ramp kRed = {Cube(1, 0, 0), Cube(2, 0, 0), Cube(3, 0, 0),
                   Cube(4, 0, 0), Cube(5, 1, 1), Cube(5, 3, 3)};
const Ramp kPurple = {Cube(1, 0, 1), Cube(2, 0, 2), Cube(3, 0, 3), Cube(3, 1, 4),
                      Cube(4, 2, 5), Cube(5, 4, 5), Cube(5, 5, 5)};
const Ramp kBlueGlow = {Cube(0, 1, 2), Cube(0, 2, 4), Cube(1, 3, 5), Cube(3, 5, 5), Cube(5, 5, 5)};
const Ramp kOrangeGlow = {Cube(2, 0, 0), Cube(4, 1, 0), Cube(5, 3, 0), Cube(5, 5, 1),
                          Cube(5, 5, 4)};
const Ramp kRedGlow = {Cube(2, 0, 0), Cube(3, 0, 0), Cube(5, 0, 0), Cube(5, 2, 1), Cube(5, 4, 3)};
const Ramp kYellow = {Cube(2, 1, 0), Cube(3, 2, 0), Cube(4, 3, 0),
                      Cube(5, 4, 0), Cube(5, 5, 1), Cube(5, 5, 4)};

// A plate of the given ramp with a rounded rim b pixels wide.
void Plate(Canvas& c, const Shape& s, int ramp, float b, float bias = 0, int shadow = 2) {
  c.Fill(s, Bevel(s, b), {.ramp = ramp, .bias = bias, .shadow = shadow});
}

// A lamp: a round lens that glows from its centre, with a spot of light.
// With socket, a dark ring sets it into the surface; without, it shines on
// a glow of its own colour (see Glow).
void Lamp(Canvas& c, int ramp, float x, float y, float r, bool socket = true) {
  const int n = c.RampSize(ramp);
  c.Fill(Circle(x, y, r), Flat(), {.ramp = ramp, .edge = socket});
  const int x0 = static_cast<int>(std::floor(x - r)), x1 = static_cast<int>(std::ceil(x + r));
  const int y0 = static_cast<int>(std::floor(y - r)), y1 = static_cast<int>(std::ceil(y + r));
  for (int py = y0; py <= y1; ++py) {
    for (int px = x0; px <= x1; ++px) {
      if (std::hypot(px - x, py - y) >= r) continue;
      const float d = std::hypot(px - x + 0.35f * r, py - y + 0.35f * r) / (1.35f * r);
      c.SetTone(px, py, static_cast<int>(std::lround((1 - d) * (n - 1) + 0.4f)));
    }
  }
}

// A glow around a light: the covered pixels between radii r0 and r1 take
// the light's ramp, from tone t0 at r0 fading by one tone every step pixels.
void Glow(Canvas& c, int ramp, float x, float y, float r0, float r1, int t0, float step) {
  const Shape ring = Minus(Circle(x, y, r1), Circle(x, y, r0));
  c.Coat(ring, Flat(), {.ramp = ramp});
  for (int py = static_cast<int>(std::floor(y - r1)); py <= static_cast<int>(std::ceil(y + r1));
       ++py) {
    for (int px = static_cast<int>(std::floor(x - r1)); px <= static_cast<int>(std::ceil(x + r1));
         ++px) {
      const float d = std::hypot(px - x, py - y);
      if (d < r0 || d >= r1) continue;
      c.SetTone(px, py, t0 - static_cast<int>((d - r0) / step));
    }
  }
}

// A lamp shining on a glow of its own colour.
void GlowLamp(Canvas& c, int ramp, float x, float y, float r, float halo) {
  Glow(c, ramp, x, y, r, r + halo, c.RampSize(ramp) / 2, halo / 2);
  Lamp(c, ramp, x, y, r, false);
}

// An exhaust: the covered pixels of the box glow brightest along its middle.
void Exhaust(Canvas& c, int ramp, float x0, float y0, float x1, float y1) {
  const int n = c.RampSize(ramp);
  const float cx = (x0 + x1) / 2, hw = (x1 - x0) / 2 + 0.5f;
  c.Coat(Box(x0, y0, x1, y1), Flat(), {.ramp = ramp});
  for (int py = static_cast<int>(y0); py <= static_cast<int>(y1); ++py) {
    for (int px = static_cast<int>(x0); px <= static_cast<int>(x1); ++px) {
      const float k = 1 - std::abs(px - cx) / hw;
      c.SetTone(px, py, static_cast<int>(std::lround(k * (n - 1) + 0.3f)));
    }
  }
}

// A vent: n dark slots across the box, each with a lit lip below.
void Vent(Canvas& c, float x0, float y0, float x1, float pitch, int n) {
  for (int k = 0; k < n; ++k) {
    const float y = y0 + pitch * k;
    c.InkLine({x0, y}, {x1, y});
    Canvas::Line({x0, y + 1}, {x1, y + 1}, [&](int x, int yy) { c.Shift(x, yy, 1); });
  }
}

// Mirrored details.
void SymGroove(Canvas& c, P2 a, P2 b, int dark = 2, int lip = 1) {
  c.Groove(a, b, dark, lip);
  c.Groove({-a.x, a.y}, {-b.x, b.y}, dark, lip);
}
void SymRivet(Canvas& c, int x, int y) {
  c.Rivet(x, y);
  c.Rivet(-x, y);
}

// ---------------------------------------------------------------------------
// Stage 1: a mechanical spider, grey, of three hull segments (abdomen,
// thorax and head) with red side plates and a purple core, standing on
// eight jointed legs. Its guns: the front legs' lower limbs at x +-75 (the
// knee turrets at y +50, the laser ports at +78, the muzzles at +100), the
// feet of the second and third legs at (+-120, +70) and (+-120, +20), the
// palps at (+-32, +26) and the eye cluster around (0, +20).

// A leg through the points from its root on the body to its foot: a tube
// for each limb, thinning from r0 to r1, and a domed pivot at every joint.
// The thigh carries a red armour plate.
void SpiderLeg(Canvas& c, int grey, int red, const std::vector<P2>& pts, float r0, float r1,
               float bias) {
  const std::size_t n = pts.size() - 1;
  for (std::size_t k = 0; k < n; ++k) {
    const float r = r0 + (r1 - r0) * static_cast<float>(k) / static_cast<float>(n - 1);
    const P2 a = pts[k], b = pts[k + 1];
    c.Fill(Capsule(a, b, r), TubeAlong(a, b, r, r),
           {.ramp = grey, .bias = bias - 0.2f * static_cast<float>(k), .shadow = 3});
    if (k == 0) {
      // The plate covers the middle of the thigh.
      const P2 p = {a.x + (b.x - a.x) * 0.3f, a.y + (b.y - a.y) * 0.3f};
      const P2 q = {a.x + (b.x - a.x) * 0.8f, a.y + (b.y - a.y) * 0.8f};
      c.Fill(Capsule(p, q, r - 1.5f), TubeAlong(p, q, r - 1.5f, r), {.ramp = red, .bias = -0.3f});
    }
  }
  for (std::size_t k = 1; k < n; ++k) {
    const P2 j = pts[k];
    const float r = r0 + 2.5f - static_cast<float>(k);
    c.Fill(Circle(j.x, j.y, r), Dome(j.x, j.y, r, r, r),
           {.ramp = grey, .bias = bias + 0.3f, .gloss = 0.6f, .shadow = 2});
    c.Rivet(static_cast<int>(std::lround(j.x)), static_cast<int>(std::lround(j.y)));
  }
}

// A claw at the foot: a point that carries the last limb on by `len`.
void Claw(Canvas& c, int grey, P2 knee, P2 foot, float len, float r, float bias) {
  const float dx = foot.x - knee.x, dy = foot.y - knee.y;
  const float l = std::hypot(dx, dy);
  const float ux = dx / l, uy = dy / l;
  const P2 tip = {foot.x + ux * len, foot.y + uy * len};
  c.Fill(Poly({{foot.x - uy * r, foot.y + ux * r}, tip, {foot.x + uy * r, foot.y - ux * r}}),
         Flat(), {.ramp = grey, .bias = bias + 1.0f, .shadow = 1});
}

void PaintSpider(Canvas& c) {
  const int grey = c.AddRamp(kGrey);
  const int red = c.AddRamp(kRed);
  const int purple = c.AddRamp(kPurple);
  const int blue = c.AddRamp(kBlueGlow);
  const int eyes = c.AddRamp(kRedGlow);
  const int amber = c.AddRamp(kOrangeGlow);
  const float hullBias = -0.8f;

  for (float fs : {1.0f, -1.0f}) {
    // The hind legs reach back past the abdomen; the middle pairs stand out
    // to the sides with guns in their feet; the front pair stands forward.
    const std::vector<P2> hind = Mx(fs, {{22, -38}, {66, -80}, {92, -100}, {100, -118}});
    const std::vector<P2> third = Mx(fs, {{28, -26}, {88, -52}, {112, -14}, {120, 16}});
    const std::vector<P2> second = Mx(fs, {{30, -10}, {94, 4}, {114, 40}, {120, 66}});
    SpiderLeg(c, grey, red, hind, 6, 4, hullBias);
    Claw(c, grey, hind[2], hind[3], 8, 3.5f, hullBias);
    for (const auto* leg : {&third, &second}) {
      SpiderLeg(c, grey, red, *leg, 6.5f, 4.5f, hullBias);
      const P2 foot = (*leg)[3];
      const Shape gun = Box(foot.x - 4, foot.y - 2, foot.x + 4, foot.y + 6, 2);
      c.Fill(gun, TubeY(foot.x, 4, 4), {.ramp = grey, .bias = hullBias, .shadow = 1});
      c.Hole(Box(foot.x - 1.5f, foot.y + 4, foot.x + 1.5f, foot.y + 6));
    }

    // The front leg: a thigh out to the knee turret, then a lower limb that
    // is a cannon, with its laser ports and its muzzle.
    const float x = 75.0f * fs;
    SpiderLeg(c, grey, red, {{fs * 26, 2}, {fs * 60, 20}, {x, 50}}, 7, 7, hullBias);
    const Shape shin = Box(x - 5, 50, x + 5, 94, 2);
    c.Fill(shin, TubeY(x, 5, 5), {.ramp = grey, .bias = hullBias + 0.3f, .shadow = 3});
    c.Groove({x - 5, 66}, {x + 5, 66});
    c.Groove({x - 5, 88}, {x + 5, 88});
    const Shape port = Box(x - 3, 74, x + 3, 82, 1);
    c.Hole(port);
    Exhaust(c, blue, x - 2, 75, x + 2, 81);
    const Shape muzzle = Box(x - 7, 92, x + 7, 101, 2);
    c.Fill(muzzle, TubeY(x, 7, 6), {.ramp = grey, .bias = hullBias, .shadow = 2});
    c.Groove({x - 7, 96}, {x + 7, 96}, 1, 0);
    c.Hole(Box(x - 2, 99, x + 2, 101));
    const Shape base = Circle(x, 50, 12);
    Plate(c, base, grey, 3, hullBias - 0.6f, 2);
    c.Fill(Circle(x, 50, 9), Dome(x, 50, 9, 9, 8),
           {.ramp = grey, .bias = hullBias + 0.3f, .gloss = 0.6f});
    c.Groove({x - 8, 50}, {x + 8, 50}, 1, 0);
  }

  // The abdomen: a great ribbed dome with red plates along its flanks and
  // two spinnerets at its end.
  for (float x : {-9.0f, 9.0f}) {
    const Shape noz = Box(x - 6, -127, x + 6, -116, 2);
    c.Fill(noz, TubeY(x, 6, 5), {.ramp = grey, .bias = hullBias, .shadow = 2});
    c.Hole(Box(x - 4, -128, x + 4, -124));
    Exhaust(c, blue, x - 3, -128, x + 3, -125);
  }
  const Shape abdomen = Ellipse(0, -80, 44, 42);
  c.Fill(abdomen, Dome(0, -80, 44, 42, 26), {.ramp = grey, .bias = hullBias, .shadow = 4});
  const Shape flanks = Minus(abdomen, Box(-30, -130, 30, -30));
  c.Coat(flanks, Dome(0, -80, 44, 42, 26), {.ramp = red, .bias = -0.2f});
  SymGroove(c, {30, -118}, {30, -42});
  for (float y : {-106.0f, -88.0f, -70.0f, -54.0f}) {
    const float half = 44.0f * std::sqrt(1.0f - ((y + 80) / 42) * ((y + 80) / 42));
    c.Groove({-half + 2, y}, {half - 2, y});
  }
  const Shape spine = Box(-7, -116, 7, -46, 3);
  c.Fill(spine, Add(Bevel(spine, 3), TubeY(0, 7, 3)),
         {.ramp = grey, .bias = hullBias + 0.6f, .shadow = 2});
  Vent(c, -4, -110, 4, 3, 4);
  for (int y = -92; y <= -52; y += 10) SymRivet(c, 20, y);

  // The thorax, where the legs meet, round the purple core.
  const Shape thorax = Ellipse(0, -16, 38, 32);
  c.Fill(thorax, Add(Bevel(thorax, 7), TubeX(-16, 32, 4)),
         {.ramp = grey, .bias = hullBias, .shadow = 4});
  for (float s : {1.0f, -1.0f}) {
    const Shape plate = Poly(Mx(s, {{28, -38}, {38, -26}, {40, -8}, {32, 6}, {26, -4}, {26, -30}}));
    Plate(c, plate, red, 3, -0.4f, 2);
  }
  const float cy = -16;
  const Shape ring = Circle(0, cy, 23);
  c.Fill(ring, Add(Bevel(ring, 5), Bowl(0, cy, 23, 4)),
         {.ramp = grey, .bias = hullBias - 0.3f, .shadow = 2});
  for (int k = 0; k < 4; ++k) {
    const float a = 3.14159265f * (0.25f + 0.5f * k);
    const float cx1 = 20 * std::cos(a), cy1 = cy + 20 * std::sin(a);
    c.Fill(Circle(cx1, cy1, 4.5f), Dome(cx1, cy1, 4.5f, 4.5f, 4),
           {.ramp = grey, .bias = hullBias + 0.3f, .shadow = 1});
  }
  Glow(c, purple, 0, cy, 15, 19, 4, 1.5f);
  const Shape core = Circle(0, cy, 15);
  c.Fill(core, Dome(0, cy, 15, 15, 15),
         {.ramp = purple, .bias = -0.3f, .dither = 0.8f, .gloss = 1.2f});

  // The head: fangs under it, a palp gun at each side and eight red eyes.
  for (float s : {1.0f, -1.0f}) {
    const Shape fang = Poly(Mx(s, {{4, 38}, {14, 40}, {13, 52}, {6, 62}, {8, 50}}));
    c.Fill(fang, Bevel(fang, 2), {.ramp = grey, .bias = hullBias + 0.6f, .shadow = 2});
    const std::vector<P2> palp = Mx(s, {{16, 16}, {30, 12}, {32, 24}});
    SpiderLeg(c, grey, red, palp, 4, 4, hullBias + 0.2f);
    const Shape gun = Box(s * 32 - 3, 22, s * 32 + 3, 31, 1);
    c.Fill(gun, TubeY(s * 32, 3, 3), {.ramp = grey, .bias = hullBias + 0.4f, .shadow = 1});
    c.Hole(Box(s * 32 - 1, 29, s * 32 + 1, 31));
  }
  const Shape head = SymPoly({{14, 2}, {24, 10}, {26, 26}, {18, 38}, {6, 44}});
  c.Fill(head, Add(Bevel(head, 5), Dome(0, 22, 26, 24, 8)),
         {.ramp = grey, .bias = hullBias + 0.2f, .shadow = 3});
  c.Groove({-16, 8}, {16, 8});
  Lamp(c, eyes, -6, 22, 4.5f);
  Lamp(c, eyes, 6, 22, 4.5f);
  for (float s : {1.0f, -1.0f}) {
    Lamp(c, eyes, s * 15, 16, 2.5f);
    Lamp(c, eyes, s * 17, 27, 2.5f);
    Lamp(c, eyes, s * 9, 33, 2);
  }
  Lamp(c, amber, 0, 14, 2);
}

const Ramp kGreen = {Cube(0, 1, 1), Cube(0, 2, 1), Cube(1, 3, 1),
                     Cube(2, 4, 1), Cube(3, 5, 2), Cube(4, 5, 4)};
const Ramp kIvory = {Cube(1, 1, 0), Cube(2, 2, 1), Cube(3, 3, 2),
                     Cube(4, 4, 3), Cube(5, 5, 4), Cube(5, 5, 5)};
const Ramp kEyeWhite = {Cube(2, 1, 0), Cube(4, 3, 1), Cube(5, 4, 2), Cube(5, 5, 3), Cube(5, 5, 5)};

// ---------------------------------------------------------------------------
// Stage 2: a green armoured craft with yellow lights and two fangs, one
// great eye in its face. Its guns: the horn pods at (+-70, -120), the eye
// at the centre, the jaw launchers at (+-60, +30) and the fang tips at
// (+-85, +80).

void PaintEvilEye(Canvas& c) {
  const int green = c.AddRamp(kGreen);
  const int grey = c.AddRamp(kGrey);
  const int yellow = c.AddRamp(kYellow);
  const int ivory = c.AddRamp(kIvory);
  const int red = c.AddRamp(kRedGlow);
  const int white = c.AddRamp(kEyeWhite);

  // Fangs, hanging from the jaw, tips at (+-85, +84).
  for (float s : {1.0f, -1.0f}) {
    const Shape fang = Poly(Mx(s, {{74, 10},
                                   {106, 16},
                                   {106, 40},
                                   {100, 60},
                                   {92, 78},
                                   {86, 92},
                                   {83, 92},
                                   {80, 78},
                                   {78, 60},
                                   {75, 36}}));
    c.Fill(fang, Add(Bevel(fang, 7), TubeY(s * 91, 16, 5)),
           {.ramp = ivory, .bias = -0.4f, .shadow = 3});
    c.Groove({s * 76, 32}, {s * 105, 34}, 2, 1);
    c.Groove({s * 78, 50}, {s * 102, 52}, 1, 1);
    c.Groove({s * 80, 66}, {s * 96, 68}, 1, 1);
  }

  // Horn pods on the top corners.
  for (float s : {1.0f, -1.0f}) {
    const Shape horn = Poly(Mx(s, {{40, -96}, {60, -122}, {80, -122}, {92, -100}, {84, -80}}));
    c.Fill(horn, Bevel(horn, 5), {.ramp = green, .bias = -0.9f, .shadow = 3});
    const Shape pod = Box(s * 70 - 8, -124, s * 70 + 8, -110, 3);
    c.Fill(pod, TubeY(s * 70, 8, 7), {.ramp = grey, .bias = -0.6f, .shadow = 2});
    c.Hole(Box(s * 70 - 3, -125, s * 70 + 3, -123));
    Lamp(c, yellow, s * 78, -100, 3.5f);
  }

  // Carapace: the broad shell, widest at the cheeks, narrowing to the jaw.
  const Shape shell = SymPoly({{30, -108},
                               {70, -96},
                               {100, -70},
                               {116, -30},
                               {118, 0},
                               {106, 30},
                               {84, 50},
                               {56, 62},
                               {24, 70}});
  c.Fill(shell, Add(Bevel(shell, 10), Dome(0, -16, 118, 100, 14)),
         {.ramp = green, .bias = -1.4f, .shadow = 4});
  // Cheek plates.
  for (float s : {1.0f, -1.0f}) {
    const Shape cheek =
        Poly(Mx(s, {{52, -72}, {92, -56}, {106, -26}, {106, 4}, {92, 28}, {62, 36}, {50, 10}}));
    c.Fill(cheek, Add(Bevel(cheek, 5), Dome(0, -16, 118, 100, 14)),
           {.ramp = green, .bias = -0.6f, .shadow = 3});
    c.Groove({s * 70, -58}, {s * 98, -20});
    c.Groove({s * 80, 30}, {s * 104, -6});
    for (int k = 0; k < 3; ++k) {
      GlowLamp(c, yellow, s * (95 - 6 * k), -16 + 12 * k, 3.5f, 2.5f);
    }
    c.Rivet(static_cast<int>(s * 60), -60);
    c.Rivet(static_cast<int>(s * 88), -50);
    c.Rivet(static_cast<int>(s * 60), 26);
  }
  // Brow: a heavy plate over the eye.
  const Shape brow = SymPoly({{20, -100}, {46, -86}, {58, -52}, {50, -32}, {24, -40}, {0, -44}});
  c.Fill(brow, Add(Bevel(brow, 6), Dome(0, -60, 60, 50, 8)),
         {.ramp = green, .bias = -0.5f, .shadow = 4});
  SymGroove(c, {10, -96}, {12, -44});
  for (int y = -88; y <= -56; y += 8) SymRivet(c, 18, y);
  Vent(c, -7, -94, 7, 3, 4);
  for (float s : {1.0f, -1.0f}) {
    GlowLamp(c, yellow, s * 34, -64, 4, 2.5f);
  }
  // Jaw: the plate under the eye with the two launchers.
  const Shape jaw = SymPoly({{30, 20}, {66, 16}, {74, 40}, {56, 58}, {24, 66}, {0, 68}});
  c.Fill(jaw, Add(Bevel(jaw, 6), Dome(0, 30, 70, 40, 6)),
         {.ramp = green, .bias = -0.7f, .shadow = 3});
  for (int x = -20; x <= 20; x += 8)
    c.Groove({static_cast<float>(x), 44}, {static_cast<float>(x), 64}, 2, 1);
  for (float x : {-36.0f, 36.0f}) {
    GlowLamp(c, yellow, x, 46, 3, 2.5f);
  }
  for (float s : {1.0f, -1.0f}) {
    const Shape tube = Circle(s * 60, 32, 8);
    c.Fill(tube, Add(Bevel(tube, 3), Bowl(s * 60, 32, 5, 4)),
           {.ramp = grey, .bias = -0.4f, .shadow = 2});
    Lamp(c, yellow, s * 60, 32, 4);
  }
  // The eye: a dark socket, the pale eyeball, a red iris with a slit pupil.
  const Shape socket = Ellipse(0, -4, 50, 30);
  c.Fill(socket, Bowl(0, -4, 50, 6), {.ramp = grey, .bias = -2.5f});
  const Shape ball = Ellipse(0, -4, 42, 23);
  c.Fill(ball, Dome(0, -4, 42, 23, 22), {.ramp = white, .bias = -0.4f, .dither = 0.7f});
  const Shape iris = Circle(0, -4, 17);
  c.Fill(iris, Dome(0, -4, 17, 17, 10), {.ramp = red, .bias = 0.2f, .dither = 0.5f, .gloss = 0.6f});
  for (int py = -21; py <= 13; ++py) {
    for (int px = -17; px <= 17; ++px) {
      const float d = std::hypot(static_cast<float>(px), static_cast<float>(py + 4)) / 17.0f;
      if (d < 1 && d > 0.7f) c.Shift(px, py, -1);
    }
  }
  c.Hole(Ellipse(0, -4, 4, 14));
  c.Fill(Circle(-7, -12, 3), Flat(), {.ramp = white, .bias = 10, .edge = false});
  // Eyelids: armoured lids that cut into the eyeball above and below.
  const Shape upper = Minus(Ellipse(0, -4, 52, 32), Ellipse(0, 8, 60, 30));
  c.Fill(upper, Bevel(upper, 3), {.ramp = green, .bias = -0.1f, .shadow = 3});
  const Shape lower = Minus(Ellipse(0, -4, 52, 32), Ellipse(0, -20, 62, 32));
  c.Fill(lower, Bevel(lower, 3), {.ramp = green, .bias = -0.7f, .shadow = 2});
}

// ---------------------------------------------------------------------------
// Stage 3: a lavender dome with yellow panels, a ring of red lights, two
// striped antennae and blue legs. The leg tips are its gun points:
// (+-120, +40), (+-100, +90), (+-80, +120), (+-25, +120); the antennae run
// out to (+-120, -120); the emitter under the dome fires at (0, +88..+120).

const Ramp kLavender = {Cube(1, 1, 2), Cube(2, 1, 3), Cube(3, 2, 4),
                        Cube(4, 3, 5), Cube(4, 4, 5), Cube(5, 5, 5)};
const Ramp kBlue = {Cube(0, 0, 1), Cube(0, 0, 2), Cube(0, 1, 3),
                    Cube(1, 2, 4), Cube(2, 3, 5), Cube(4, 5, 5)};

// A quadratic Bezier point.
P2 Bez(P2 a, P2 b, P2 e, float t) {
  const float u = 1 - t;
  return {u * u * a.x + 2 * u * t * b.x + t * t * e.x, u * u * a.y + 2 * u * t * b.y + t * t * e.y};
}

// A segmented leg along a curve: joints of shrinking radius from the root
// to a claw at the tip.
void Leg(Canvas& c, int ramp, int metal, P2 a, P2 b, P2 e, float r0, float r1, int n) {
  for (int k = 0; k < n; ++k) {
    const float t0 = static_cast<float>(k) / n, t1 = static_cast<float>(k + 1) / n;
    const P2 p = Bez(a, b, e, t0), q = Bez(a, b, e, t1);
    const float r = r0 + (r1 - r0) * t0;
    const Shape seg = Capsule(p, q, r);
    c.Fill(seg, Add(TubeAlong(p, q, r, r), Dome(p.x, p.y, r + 6, r + 6, r * 0.5f)),
           {.ramp = ramp, .bias = -0.3f, .shadow = 2});
  }
  const Shape claw = Circle(e.x, e.y, r1 + 1);
  c.Fill(claw, Dome(e.x, e.y, r1 + 1, r1 + 1, r1), {.ramp = metal, .bias = -0.3f, .gloss = 0.6f});
}

void PaintTentacles(Canvas& c) {
  const int lav = c.AddRamp(kLavender);
  const int blue = c.AddRamp(kBlue);
  const int grey = c.AddRamp(kGrey);
  const int yellow = c.AddRamp(kYellow);
  const int redGlow = c.AddRamp(kRedGlow);

  // Legs, from under the rim out to the gun points.
  for (float s : {1.0f, -1.0f}) {
    Leg(c, blue, grey, {s * 60, 20}, {s * 110, 0}, {s * 120, 38}, 9, 4, 9);
    Leg(c, blue, grey, {s * 50, 40}, {s * 96, 44}, {s * 100, 88}, 9, 4, 9);
    Leg(c, blue, grey, {s * 36, 50}, {s * 70, 76}, {s * 80, 118}, 9, 4, 9);
    Leg(c, blue, grey, {s * 16, 56}, {s * 28, 88}, {s * 25, 118}, 8, 4, 8);
  }
  // The emitter under the dome.
  for (float x : {-8.0f, 0.0f, 8.0f}) {
    const Shape b = Box(x - 3, 86, x + 3, 112, 1);
    c.Fill(b, TubeY(x, 3, 3), {.ramp = grey, .bias = -0.6f, .shadow = 2});
    c.Hole(Box(x - 1, 109, x + 1, 113));
  }
  const Shape pod = Ellipse(0, 70, 20, 24);
  c.Fill(pod, Dome(0, 70, 20, 24, 20), {.ramp = lav, .bias = -0.8f, .gloss = 0.6f, .shadow = 3});
  c.Groove({-18, 78}, {18, 78});
  c.Groove({-14, 86}, {14, 86});
  GlowLamp(c, redGlow, 0, 70, 4, 2);
  // Antennae, striped, from the rim out to the tips near (+-118, -118).
  for (float s : {1.0f, -1.0f}) {
    const P2 a{s * 58, -48}, e{s * 114, -114};
    const Shape rod = Capsule(a, e, 4);
    c.Fill(rod, TubeAlong(a, e, 4, 4), {.ramp = grey, .bias = -1.4f, .shadow = 3});
    // Bands across the rod, every other one yellow.
    const Shape bands{[a, e](float x, float y) {
                        const float ex = e.x - a.x, ey = e.y - a.y;
                        const float t = ((x - a.x) * ex + (y - a.y) * ey) / (ex * ex + ey * ey);
                        const float k = t * 11.0f;
                        return (static_cast<int>(std::floor(k)) % 2 == 1 && t > 0.1f) ? -1.0f
                                                                                      : 1.0f;
                      },
                      rod.x0, rod.y0, rod.x1, rod.y1};
    c.Coat(bands, TubeAlong(a, e, 4, 4), {.ramp = yellow, .bias = -0.4f});
    const Shape ball = Circle(e.x, e.y, 6);
    c.Fill(ball, Dome(e.x, e.y, 6, 6, 6), {.ramp = redGlow, .bias = 0.3f, .gloss = 1.0f});
    const Shape base = Circle(a.x, a.y, 8);
    c.Fill(base, Dome(a.x, a.y, 8, 8, 6), {.ramp = grey, .bias = -0.4f, .shadow = 2});
  }
  // Rim: a flat saucer ring that carries the red lights.
  const Shape rim = Ellipse(0, 0, 86, 64);
  c.Fill(rim, Add(Bevel(rim, 8), Dome(0, 0, 86, 64, 10)),
         {.ramp = lav, .bias = -0.9f, .shadow = 4});
  for (int k = 0; k < 16; ++k) {
    const float a = 2 * 3.14159265f * k / 16;
    c.Groove({70 * std::cos(a), 50 * std::sin(a)}, {84 * std::cos(a), 62 * std::sin(a)}, 1, 1);
  }
  for (int k = 0; k < 16; ++k) {
    const float a = 2 * 3.14159265f * (k + 0.5f) / 16;
    Lamp(c, redGlow, 77 * std::cos(a), 56 * std::sin(a), 4);
  }
  // The dome with its yellow panels.
  const Shape dome = Ellipse(0, -6, 66, 48);
  c.Fill(dome, Dome(0, -6, 66, 48, 48),
         {.ramp = lav, .bias = -0.2f, .dither = 0.6f, .gloss = 0.5f, .shadow = 3});
  for (int k = 0; k < 8; ++k) {
    const float a0 = 2 * 3.14159265f * k / 8 + 0.12f, a1 = a0 + 2 * 3.14159265f / 8 - 0.24f;
    std::vector<P2> pts;
    for (int j = 0; j <= 6; ++j) {
      const float a = a0 + (a1 - a0) * j / 6;
      pts.push_back({56 * std::cos(a), -6 + 40 * std::sin(a)});
    }
    for (int j = 6; j >= 0; --j) {
      const float a = a0 + (a1 - a0) * j / 6;
      pts.push_back({36 * std::cos(a), -6 + 26 * std::sin(a)});
    }
    const Shape panel = Poly(pts);
    c.Fill(panel, Dome(0, -6, 66, 48, 48),
           {.ramp = yellow, .bias = -0.6f, .dither = 0.4f, .shadow = 1});
  }
  const Shape cap = Ellipse(0, -6, 20, 14);
  c.Fill(cap, Dome(0, -6, 20, 14, 12), {.ramp = lav, .bias = 0.2f, .gloss = 0.8f, .shadow = 2});
}

// ---------------------------------------------------------------------------
// Stage 4: a grey craft with two pale green side capsules and a red and
// yellow core. Its guns: (+-85, +128), (+-40, +110), (0, +120) and the
// capsules' guns at (+-125, +120).

const Ramp kPaleGreen = {Cube(0, 1, 1), Cube(1, 2, 1), Cube(2, 3, 2),
                         Cube(3, 4, 3), Cube(4, 5, 4), Cube(5, 5, 5)};
const Ramp kCore = {Cube(1, 0, 0), Cube(3, 0, 0), Cube(5, 0, 0), Cube(5, 2, 0),
                    Cube(5, 4, 0), Cube(5, 5, 1), Cube(5, 5, 4)};

void PaintDeath(Canvas& c) {
  const int grey = c.AddRamp(kGrey);
  const int pale = c.AddRamp(kPaleGreen);
  const int core = c.AddRamp(kCore);
  const int red = c.AddRamp(kRed);
  const int redGlow = c.AddRamp(kRedGlow);
  const int amber = c.AddRamp(kOrangeGlow);
  const float hb = -0.8f;

  // Wings, swept forward like blades to the outer guns.
  for (float s : {1.0f, -1.0f}) {
    const Shape gun = Box(s * 85 - 4, 92, s * 85 + 4, 124, 1);
    c.Fill(gun, TubeY(s * 85, 4, 4), {.ramp = grey, .bias = hb + 0.6f, .shadow = 2});
    c.Hole(Box(s * 85 - 2, 121, s * 85 + 2, 125));
    const Shape wing = Poly(Mx(s, {{30, -90},
                                   {70, -112},
                                   {98, -116},
                                   {102, -100},
                                   {96, -30},
                                   {92, 50},
                                   {92, 100},
                                   {78, 100},
                                   {70, 60},
                                   {50, 36},
                                   {30, 30}}));
    c.Fill(wing, Bevel(wing, 5), {.ramp = grey, .bias = hb - 0.5f, .shadow = 4});
    // The blade: a lighter armour strip along the leading edge.
    const Shape blade = Poly(Mx(s, {{70, -104},
                                    {94, -108},
                                    {96, -100},
                                    {90, -30},
                                    {86, 50},
                                    {86, 94},
                                    {80, 94},
                                    {78, 50},
                                    {80, -30},
                                    {76, -92}}));
    c.Fill(blade, Add(Bevel(blade, 3), TubeY(s * 86, 10, 4)),
           {.ramp = grey, .bias = hb + 0.6f, .shadow = 2});
    c.Groove({s * 80, -40}, {s * 90, -40});
    c.Groove({s * 79, 20}, {s * 88, 20});
    // Red stripes on the inner wing.
    for (float y : {-66.0f, -54.0f}) {
      const Shape stripe = Poly(Mx(s, {{34, y + 2}, {74, y - 12}, {74, y - 7}, {34, y + 7}}));
      c.Coat(stripe, Flat(), {.ramp = red, .bias = -0.6f});
    }
    c.Groove({s * 36, 0}, {s * 76, -8});
    c.Groove({s * 56, -40}, {s * 58, 26});
    for (int y = -30; y <= 20; y += 10) c.Rivet(static_cast<int>(s * 66), y);
    // Engine on the wing root.
    const Shape noz = Box(s * 50 - 9, -112, s * 50 + 9, -96, 2);
    c.Fill(noz, TubeY(s * 50, 9, 6), {.ramp = grey, .bias = hb, .shadow = 2});
    c.Hole(Box(s * 50 - 7, -114, s * 50 + 7, -106));
    Exhaust(c, amber, s * 50 - 5, -114, s * 50 + 5, -107);
  }
  // Capsules on the wing tips, each with a gun at its foot.
  for (float s : {1.0f, -1.0f}) {
    const float x = s * 108;
    const Shape gun = Box(s * 114 - 3, 86, s * 114 + 3, 120, 1);
    c.Fill(gun, TubeY(s * 114, 3, 3), {.ramp = grey, .bias = hb + 0.6f, .shadow = 2});
    c.Hole(Box(s * 114 - 1, 117, s * 114 + 1, 121));
    c.Fill(Box(std::min(s * 90, s * 100), -50, std::max(s * 90, s * 100), 60), Flat(),
           {.ramp = grey, .bias = hb - 0.5f});
    const Shape cap = Box(x - 15, -76, x + 15, 98, 15);
    c.Fill(cap, TubeY(x, 15, 15),
           {.ramp = pale, .bias = -0.3f, .gloss = 0.9f, .contrast = 1.3f, .shadow = 4});
    for (float y : {-56.0f, 74.0f}) {
      const Shape band = Box(x - 16, y - 5, x + 16, y + 5);
      c.Fill(Inter(band, Grow(cap, 1)), TubeY(x, 16, 16),
             {.ramp = grey, .bias = hb + 0.4f, .gloss = 0.5f});
    }
    for (float y : {-24.0f, 8.0f, 40.0f}) c.Groove({x - 15, y}, {x + 15, y}, 2, 1);
    for (float y : {-18.0f, 14.0f, 46.0f}) {
      c.Rivet(static_cast<int>(x - 8), static_cast<int>(y));
      c.Rivet(static_cast<int>(x + 8), static_cast<int>(y));
    }
    c.Hole(Box(x - 4, -12, x + 4, 2, 1));
    Exhaust(c, amber, x - 3, -11, x + 3, 1);
    Lamp(c, redGlow, x, -66, 3);
    Lamp(c, redGlow, x, 86, 3);
  }
  // Body: the hull, with the inner guns and the nose gun.
  for (float s : {1.0f, -1.0f}) {
    const Shape gun = Box(s * 40 - 4, 76, s * 40 + 4, 110, 1);
    c.Fill(gun, TubeY(s * 40, 4, 4), {.ramp = grey, .bias = hb + 0.6f, .shadow = 2});
    c.Hole(Box(s * 40 - 2, 107, s * 40 + 2, 111));
  }
  const Shape nose = Box(-5, 96, 5, 122, 1);
  c.Fill(nose, TubeY(0, 5, 5), {.ramp = grey, .bias = hb + 0.6f, .shadow = 2});
  c.Hole(Box(-2, 118, 2, 123));
  const Shape body = SymPoly(
      {{16, -124}, {36, -112}, {48, -70}, {54, -20}, {54, 36}, {44, 70}, {26, 94}, {10, 104}});
  c.Fill(body, Add(Bevel(body, 8), TubeY(0, 54, 8)), {.ramp = grey, .bias = hb, .shadow = 4});
  // Ribs: armour plates curving out from the spine on both sides.
  for (int k = 0; k < 4; ++k) {
    const float y = 30 + 14 * k;
    const float w = 44 - 7 * k;
    for (float s : {1.0f, -1.0f}) {
      const Shape rib = Poly(Mx(s, {{6, y}, {w, y - 8}, {w + 2, y - 3}, {6, y + 9}}));
      c.Fill(rib, Add(Bevel(rib, 3), TubeY(0, 54, 8)),
             {.ramp = grey, .bias = hb + 0.5f, .shadow = 2});
    }
  }
  // The spine: a raised keel from the stern to the nose.
  const Shape spine = SymPoly({{6, -120}, {9, -80}, {9, 90}, {5, 100}});
  c.Fill(spine, Add(Bevel(spine, 3), TubeY(0, 9, 6)),
         {.ramp = grey, .bias = hb + 0.5f, .shadow = 2});
  for (int y = 36; y <= 92; y += 8)
    c.Groove({-9, static_cast<float>(y)}, {9, static_cast<float>(y)}, 1, 1);
  // The brow over the core, with two red eyes.
  const Shape brow = SymPoly({{12, -96}, {40, -80}, {44, -56}, {28, -50}, {0, -54}});
  c.Fill(brow, Add(Bevel(brow, 5), TubeY(0, 44, 6)),
         {.ramp = grey, .bias = hb + 0.3f, .shadow = 3});
  for (float s : {1.0f, -1.0f}) {
    const Shape eye = Poly(Mx(s, {{10, -74}, {30, -70}, {34, -62}, {14, -64}}));
    c.Fill(eye, Flat(), {.ramp = redGlow, .bias = -0.4f});
    c.Fill(Poly(Mx(s, {{16, -70}, {28, -68}, {30, -65}, {18, -66}})), Flat(),
           {.ramp = redGlow, .bias = 10, .edge = false});
  }
  Vent(c, -7, -116, 7, 3, 6);
  // The core: a sun of red and yellow in a toothed housing.
  const float cy = -10;
  for (int k = 0; k < 8; ++k) {
    const float a = 3.14159265f * (k + 0.5f) / 4;
    const P2 p{40 * std::cos(a), cy + 40 * std::sin(a)};
    const Shape tooth = Capsule({0, cy}, p, 5);
    c.Fill(tooth, Add(TubeAlong({0, cy}, p, 5, 4), Flat()),
           {.ramp = grey, .bias = hb + 0.3f, .shadow = 2});
  }
  const Shape housing = Circle(0, cy, 32);
  c.Fill(housing, Add(Bevel(housing, 6), Bowl(0, cy, 32, 4)),
         {.ramp = grey, .bias = hb - 0.2f, .shadow = 3});
  for (int k = 0; k < 8; ++k) {
    const float a = 3.14159265f * k / 4;
    c.Rivet(static_cast<int>(std::lround(29 * std::cos(a))),
            static_cast<int>(std::lround(cy + 29 * std::sin(a))));
  }
  Glow(c, core, 0, cy, 23, 27, 3, 1.5f);
  const Shape orb = Circle(0, cy, 23);
  c.Fill(orb, Flat(), {.ramp = core});
  for (int py = -40; py <= 20; ++py) {
    for (int px = -24; px <= 24; ++px) {
      const float r = std::hypot(static_cast<float>(px), py - cy);
      if (r >= 23) continue;
      const float d = std::hypot(px + 5.0f, py - cy + 6.0f) / 30.0f;
      // Swirling bands on the core's face.
      const float swirl =
          0.35f * std::sin(std::atan2(py - cy, static_cast<float>(px)) * 3 + r * 0.35f);
      c.SetTone(px, py, static_cast<int>(std::lround((1 - d) * 6.4f + swirl * (r / 23))));
    }
  }
  c.Fill(Circle(-8, cy - 8, 3), Flat(), {.ramp = core, .bias = 10, .edge = false});
}

}  // namespace

void PaintBossSheet(std::vector<std::uint8_t>& px) {
  {
    Canvas c;
    PaintSpider(c);
    c.Emit(px, 0);
  }
  {
    Canvas c;
    PaintEvilEye(c);
    c.Emit(px, 256);
  }
  {
    Canvas c;
    PaintTentacles(c);
    c.Emit(px, 512);
  }
  {
    Canvas c;
    PaintDeath(c);
    c.Emit(px, 768);
  }
}
