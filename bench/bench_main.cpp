// Speed of the frame loop's building blocks: an empty frame's steps, showing
// the surface in a real window, a sprite blit and a line of text.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/font.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_platform.h"
#include "shell/form1.h"

namespace kestravo {
namespace {

namespace fs = std::filesystem;

// A headless game whose program folder holds the sprite sheets and scripts.
struct HeadlessGame {
  HeadlessPlatform sys;
  Form1 game{sys};
  HeadlessGame() {
    sys.SetAppPath(KESTRAVO_SOURCE_DIR);
    game.SetUpWindow();
  }
};

// One frame of the loop on an empty field: every step, the frame count, the
// beam-key sample, and showing the surface.
void BM_EmptyFrame(benchmark::State& state) {
  HeadlessGame g;
  for (auto _ : state) {
    g.game.RunFrameSteps();
    if (g.game.FrameCount < 60000) ++g.game.FrameCount;
    g.game.Kof(kKeyX, g.game.BeamKey);
    g.sys.Present();
  }
}
BENCHMARK(BM_EmptyFrame);

// Showing the 480 x 480 surface in the SDL window (needs a display).
void BM_ShowSurface(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display");
    return;
  }
  static SdlPlatform* sdl = new SdlPlatform();  // one window for the process
  static Surface shown(480, 480);
  static bool open = false;
  if (!open) {
    sdl->OpenWindow(480, 480, shown);
    open = true;
  }
  for (auto _ : state) {
    shown.SetPixel(0, 0, shown.Pixel(0, 0) ^ 1u);  // something was drawn
    sdl->Present();
  }
}
BENCHMARK(BM_ShowSurface);

// A 256 x 256 sprite: mask with AND, image with OR.
void BM_Blit256(benchmark::State& state) {
  Surface sheet(512, 256), dst(480, 480);
  for (auto _ : state) {
    Surface::BitBlt(dst, 100, 100, 256, 256, sheet, 256, 0, Rop::SrcAnd);
    Surface::BitBlt(dst, 100, 100, 256, 256, sheet, 0, 0, Rop::SrcPaint);
    benchmark::DoNotOptimize(dst.Row(200));
  }
}
BENCHMARK(BM_Blit256);

// A 20-point line of text, as the side panel prints it.
void BM_Print20(benchmark::State& state) {
  Surface dst(480, 480);
  dst.SetFont(Font::Load("IPAPGothic", "fonts-ipafont-gothic"));
  for (auto _ : state) {
    dst.CurrentX = 325;
    dst.CurrentY = 10;
    dst.FontSize = 20;
    dst.ForeColor = RGB(255, 0, 0);
    dst.Print("<HISCORE>");
    benchmark::DoNotOptimize(dst.Row(20));
  }
}
BENCHMARK(BM_Print20);

}  // namespace
}  // namespace kestravo

BENCHMARK_MAIN();
