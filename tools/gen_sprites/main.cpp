// gen_sprites: paints the game's sprite sheets and window icon and writes
// them as BMP files.
//
//   gen_sprites ASSETS_DIR [--preview DIR]
//
// Writes PicChr.bmp, PicTeki.bmp and PicBoss.bmp (8-bit, the shared colour
// cube palette) and Icon32.bmp and Icon16.bmp (4-bit) into ASSETS_DIR. With
// --preview it also writes 3x PNG previews of each file into DIR, plus
// Sprites.png, every sprite drawn the way the game draws it (mask with AND,
// image with OR) on a dark grey ground, at 1x and 3x. The output depends on
// nothing but this program.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "canvas.h"
#include "image_files.h"
#include "sprites.h"

namespace spritegen {
namespace {

constexpr Rgb kPreviewGround = {48, 48, 48};
constexpr int kPreviewScale = 3;

struct Sheet {
  int w, h;
  std::vector<std::uint8_t> px;
  Sheet(int w_, int h_, std::uint8_t fill)
      : w(w_), h(h_), px(static_cast<std::size_t>(w_ * h_), fill) {}
  std::uint8_t& At(int x, int y) { return px[static_cast<std::size_t>(y * w + x)]; }
  std::uint8_t At(int x, int y) const { return px[static_cast<std::size_t>(y * w + x)]; }
};

std::vector<Rgb> SheetPalette() {
  std::vector<Rgb> pal(256, Rgb{0, 0, 0});
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        pal[Cube(r, g, b)] = Rgb{static_cast<std::uint8_t>(kLevels[static_cast<std::size_t>(r)]),
                                 static_cast<std::uint8_t>(kLevels[static_cast<std::size_t>(g)]),
                                 static_cast<std::uint8_t>(kLevels[static_cast<std::size_t>(b)])};
  return pal;
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "gen_sprites: %s\n", what.c_str());
  std::exit(1);
}

// Lays the sprites' image and mask cells into a sheet. Cells must lie inside
// the sheet and not overlap, except that sprites may share one mask cell when
// their silhouettes are the same (the two colours of a shot).
Sheet BuildSheet(const char* name, int w, int h, const std::vector<Placement>& sprites) {
  Sheet sheet(w, h, kNearWhite);
  std::vector<int> owner(static_cast<std::size_t>(w * h), -1);
  auto claim = [&](int x0, int y0, int cw, int ch, int id) {
    if (x0 < 0 || y0 < 0 || x0 + cw > w || y0 + ch > h)
      Fail(std::string(name) + ": a cell lies outside the sheet");
    for (int y = y0; y < y0 + ch; ++y)
      for (int x = x0; x < x0 + cw; ++x) {
        int& o = owner[static_cast<std::size_t>(y * w + x)];
        if (o != -1 && o != id) Fail(std::string(name) + ": cells overlap");
        o = id;
      }
  };
  struct Rect {
    int x, y, w, h;
  };
  std::vector<Rect> masks;
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const Placement& p = sprites[i];
    const Sprite& s = p.sprite;
    claim(p.ix, p.iy, s.w(), s.h(), static_cast<int>(2 * i));
    bool shared = false;
    for (const Rect& r : masks)
      shared = shared || (r.x == p.mx && r.y == p.my && r.w == s.w() && r.h == s.h());
    if (!shared) {
      claim(p.mx, p.my, s.w(), s.h(), static_cast<int>(2 * i + 1));
      masks.push_back({p.mx, p.my, s.w(), s.h()});
    }
    for (int y = 0; y < s.h(); ++y)
      for (int x = 0; x < s.w(); ++x) {
        const std::uint8_t m = s.Solid(x, y) ? kNearBlack : kNearWhite;
        if (shared && sheet.At(p.mx + x, p.my + y) != m)
          Fail(std::string(name) + ": sprites sharing a mask differ in shape");
        sheet.At(p.mx + x, p.my + y) = m;
        sheet.At(p.ix + x, p.iy + y) = s.Solid(x, y) ? s.At(x, y) : kNearBlack;
      }
  }
  return sheet;
}

std::vector<Rgb> ToRgb(const Sheet& sheet, const std::vector<Rgb>& pal) {
  std::vector<Rgb> out;
  out.reserve(sheet.px.size());
  for (std::uint8_t v : sheet.px) out.push_back(pal[v]);
  return out;
}

// An RGB picture for the previews.
struct Picture {
  int w, h;
  std::vector<Rgb> px;
  Picture(int w_, int h_) : w(w_), h(h_), px(static_cast<std::size_t>(w_ * h_), kPreviewGround) {}
  Rgb& At(int x, int y) { return px[static_cast<std::size_t>(y * w + x)]; }
  void Blit(const std::vector<Rgb>& src, int sw, int sh, int dx, int dy, int scale) {
    for (int y = 0; y < sh * scale; ++y)
      for (int x = 0; x < sw * scale; ++x)
        At(dx + x, dy + y) = src[static_cast<std::size_t>((y / scale) * sw + x / scale)];
  }
};

void WritePreview(const std::filesystem::path& dir, const char* file, const std::vector<Rgb>& rgb,
                  int w, int h) {
  const int margin = 4 * kPreviewScale;
  Picture pic(w * kPreviewScale + 2 * margin, h * kPreviewScale + 2 * margin);
  pic.Blit(rgb, w, h, margin, margin, kPreviewScale);
  if (!WritePng((dir / file).string(), pic.w, pic.h, pic.px))
    Fail("cannot write " + (dir / file).string());
}

// Every sprite drawn as the game draws it: the mask ANDed onto the ground,
// then the image ORed over it; a row at 1x above the same row at 3x.
void WriteSpritesPreview(const std::filesystem::path& dir, const std::vector<Placement>& chr,
                         const std::vector<Placement>& teki, const std::vector<Rgb>& pal) {
  std::vector<const Sprite*> all;
  for (const auto& p : chr) all.push_back(&p.sprite);
  for (const auto& p : teki) all.push_back(&p.sprite);
  const int gap = 4;
  int row_w = gap;
  int row_h = 0;
  for (const Sprite* s : all) {
    row_w += s->w() + gap;
    row_h = std::max(row_h, s->h());
  }
  // The 3x part is wrapped into lines of at most 1200 pixels.
  std::vector<std::vector<const Sprite*>> lines(1);
  int line_w = gap;
  for (const Sprite* s : all) {
    const int sw = s->w() * kPreviewScale + gap * kPreviewScale;
    if (line_w + sw > 1200 && !lines.back().empty()) {
      lines.emplace_back();
      line_w = gap;
    }
    lines.back().push_back(s);
    line_w += sw;
  }
  const int big_h = row_h * kPreviewScale + gap * kPreviewScale;
  Picture pic(std::max(row_w, 1200 + gap), gap + row_h + gap + static_cast<int>(lines.size()) * big_h);
  auto draw = [&](const Sprite& s, int dx, int dy, int scale) {
    for (int y = 0; y < s.h() * scale; ++y)
      for (int x = 0; x < s.w() * scale; ++x) {
        Rgb& d = pic.At(dx + x, dy + y);
        const int sx = x / scale, sy = y / scale;
        const Rgb m = s.Solid(sx, sy) ? pal[kNearBlack] : pal[kNearWhite];
        const Rgb i = s.Solid(sx, sy) ? pal[s.At(sx, sy)] : pal[kNearBlack];
        d = Rgb{static_cast<std::uint8_t>((d.r & m.r) | i.r), static_cast<std::uint8_t>((d.g & m.g) | i.g),
                static_cast<std::uint8_t>((d.b & m.b) | i.b)};
      }
  };
  int x = gap;
  for (const Sprite* s : all) {
    draw(*s, x, gap, 1);
    x += s->w() + gap;
  }
  int y = gap + row_h + gap;
  for (const auto& line : lines) {
    x = gap;
    for (const Sprite* s : line) {
      draw(*s, x, y, kPreviewScale);
      x += (s->w() + gap) * kPreviewScale;
    }
    y += big_h;
  }
  if (!WritePng((dir / "Sprites.png").string(), pic.w, pic.h, pic.px))
    Fail("cannot write " + (dir / "Sprites.png").string());
}

int Usage() {
  std::fprintf(stderr, "usage: gen_sprites ASSETS_DIR [--preview DIR]\n");
  return 2;
}

int Run(int argc, char** argv) {
  std::string assets_dir, preview_dir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--preview") {
      if (i + 1 >= argc) return Usage();
      preview_dir = argv[++i];
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage();
    } else if (assets_dir.empty()) {
      assets_dir = arg;
    } else {
      return Usage();
    }
  }
  if (assets_dir.empty()) return Usage();

  const std::vector<Rgb> pal = SheetPalette();
  const std::vector<Placement> chr_sprites = ChrSprites();
  const std::vector<Placement> teki_sprites = TekiSprites();
  const Sheet chr = BuildSheet("PicChr", 208, 64, chr_sprites);
  const Sheet teki = BuildSheet("PicTeki", 448, 128, teki_sprites);
  Sheet boss(1024, 512, kNearBlack);
  PaintBossSheet(boss.px);
  if (boss.px.size() != 1024u * 512u) Fail("PicBoss: the painter changed the sheet's size");
  for (std::uint8_t v : boss.px)
    if (v > kNearWhite) Fail("PicBoss: a pixel lies outside the colour cube");
  const std::vector<Rgb> icon_pal = IconPalette();
  const std::vector<std::uint8_t> icon32 = PaintIcon(32);
  const std::vector<std::uint8_t> icon16 = PaintIcon(16);

  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(assets_dir, ec);
  const fs::path out(assets_dir);
  struct Bmp {
    const char* file;
    int w, h, bits;
    const std::vector<std::uint8_t>& px;
    const std::vector<Rgb>& pal;
  };
  const Bmp bmps[] = {
      {"PicChr.bmp", chr.w, chr.h, 8, chr.px, pal},
      {"PicTeki.bmp", teki.w, teki.h, 8, teki.px, pal},
      {"PicBoss.bmp", boss.w, boss.h, 8, boss.px, pal},
      {"Icon32.bmp", 32, 32, 4, icon32, icon_pal},
      {"Icon16.bmp", 16, 16, 4, icon16, icon_pal},
  };
  for (const Bmp& b : bmps)
    if (!WriteBmp((out / b.file).string(), b.w, b.h, b.bits, b.px, b.pal))
      Fail("cannot write " + (out / b.file).string());

  if (!preview_dir.empty()) {
    fs::create_directories(preview_dir, ec);
    const fs::path dir(preview_dir);
    WritePreview(dir, "PicChr.png", ToRgb(chr, pal), chr.w, chr.h);
    WritePreview(dir, "PicTeki.png", ToRgb(teki, pal), teki.w, teki.h);
    WritePreview(dir, "PicBoss.png", ToRgb(boss, pal), boss.w, boss.h);
    // Both icons side by side, the transparent ground shown as the preview's.
    std::vector<Rgb> icons(48 * 32, kPreviewGround);
    auto put_icon = [&](const std::vector<std::uint8_t>& px, int size, int dx) {
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
          const std::uint8_t v = px[static_cast<std::size_t>(y * size + x)];
          if (v != 0) icons[static_cast<std::size_t>(y * 48 + dx + x)] = icon_pal[v];
        }
    };
    put_icon(icon32, 32, 0);
    put_icon(icon16, 16, 32);
    WritePreview(dir, "Icon.png", icons, 48, 32);
    WriteSpritesPreview(dir, chr_sprites, teki_sprites, pal);
  }
  return 0;
}

}  // namespace
}  // namespace spritegen

int main(int argc, char** argv) { return spritegen::Run(argc, argv); }
