// Speed of the running game: its busiest frame, and a whole stage played by
// the autopilot on the headless platform.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/headless/headless_platform.h"
#include "shell/form1.h"
#include "tests/autopilot.h"

namespace kestravo {
namespace {

namespace fs = std::filesystem;

// The folder of this program: the build places the stage scripts, the wave
// files and the sprite sheets there.
std::string ProgramFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : exe.parent_path().string();
}

// A headless game with its sheets, scripts and waves, ready for a new game.
struct Game {
  HeadlessPlatform sys;
  Form1 game{sys};
  Game() {
    sys.SetAppPath(ProgramFolder());
    game.SetUpWindow();
    game.LoadSheets();
    game.NewGame();
  }
};

// Everything a frame changes, so the busiest frame can be played again and
// again from the same start.
struct FieldState {
  std::array<TekiRec, 16> teki;
  std::array<BulletRec, 256> shot, bullet;
  std::array<ItemRec, 8> item;
  std::array<StarRec, 32> star;
  std::array<SparkRec, 32> spark;
  std::array<SparkRec, 64> bossSpark;
  ChrRec chr;
  BossRec boss;
  std::string itemList;
  int16_t tekiCount, shotCount, bulletCount, beamTimer, comboCount, comboTimer, phase, fireHold;
  int32_t frameCount;
  int64_t score;

  explicit FieldState(const Form1& g)
      : teki(g.Teki), shot(g.Shot), bullet(g.Bullet), item(g.Item), star(g.Star),
        spark(g.Spark), bossSpark(g.BossSpark), chr(g.Chr), boss(g.Boss), itemList(g.ItemList),
        tekiCount(g.TekiCount), shotCount(g.ShotCount), bulletCount(g.BulletCount),
        beamTimer(g.BeamTimer), comboCount(g.ComboCount), comboTimer(g.ComboTimer),
        phase(g.Phase), fireHold(g.FireHold), frameCount(g.FrameCount), score(g.Score) {}

  void Restore(Form1& g) const {
    g.Teki = teki;
    g.Shot = shot;
    g.Bullet = bullet;
    g.Item = item;
    g.Star = star;
    g.Spark = spark;
    g.BossSpark = bossSpark;
    g.Chr = chr;
    g.Boss = boss;
    g.ItemList = itemList;
    g.TekiCount = tekiCount;
    g.ShotCount = shotCount;
    g.BulletCount = bulletCount;
    g.BeamTimer = beamTimer;
    g.ComboCount = comboCount;
    g.ComboTimer = comboTimer;
    g.Phase = phase;
    g.FireHold = fireHold;
    g.FrameCount = frameCount;
    g.Score = score;
  }
};

// The busiest frame the game can have: a boss fight with 255 enemy bullets
// on the field, 16 enemies, a volley of shots in flight, the beam with its
// combo text, 8 items, the graze ring, the stars, the side panel and the
// boss warning with both of its lines.
void BM_BusiestFrame(benchmark::State& state) {
  Game g;
  Form1& f = g.game;
  for (int i = 0; i < 40; ++i) f.MoveStars();
  // The boss of stage 1 in its fight, firing its five-way and spray.
  f.Phase = 2;
  f.Boss = BossRec{160, 128, 2, 0, 256, 256, 150, 0, 150, kTrue};
  f.BossHPMax = 200;
  f.FrameCount = f.WarnTime + 60;
  // The ship under control with a full power level, grazing.
  f.Chr = ChrRec{160, 400, 8, 0, 3, 14, 5, 0, kTrue};
  f.BeamTimer = 30;
  f.ComboCount = 57;
  f.FireHold = 3;
  g.sys.HoldKey(kKeyZ);
  // 16 enemies of every kind, spread over the field.
  const int16_t kinds[16] = {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 29, 0, 1, 2, 29};
  for (int j = 0; j < 16; ++j) {
    TekiRec& t = f.Teki[j];
    const bool large = kinds[j] == 7 || kinds[j] == 8 || kinds[j] == 9 || kinds[j] == 11;
    t = TekiRec{kinds[j], static_cast<int16_t>(20 + 18 * j), static_cast<int16_t>(40 + 14 * j),
                0, 1, static_cast<int16_t>(kinds[j] == 11 ? 128 : large ? 64 : 32),
                static_cast<int16_t>(large && kinds[j] != 9 ? 64 : 32), 30, 0, 500, kTrue};
  }
  f.TekiCount = 16;
  // 255 enemy bullets, all kinds, everywhere on the field.
  for (int k = 0; k < 255; ++k) {
    f.Bullet[k] = BulletRec{static_cast<int16_t>(k % 3), static_cast<int16_t>(8 + (k * 37) % 300),
                            static_cast<int16_t>(8 + (k * 53) % 460), 1, 1, 70, 0, kTrue};
  }
  f.BulletCount = 255;
  // Shots in flight: a volley every second frame up the field.
  for (int s = 0; s < 32; ++s) {
    f.Shot[s] = BulletRec{1, static_cast<int16_t>(148 + 8 * (s % 4)),
                          static_cast<int16_t>(380 - 24 * (s / 4)), 0, -32, 0, 0, kTrue};
  }
  f.ShotCount = 32;
  for (int i = 0; i < 8; ++i) {
    f.Item[i] = ItemRec{0, static_cast<int16_t>(30 + 35 * i), 200, 0, 2, kTrue};
    f.ItemList += static_cast<char>('0' + i);
  }
  const FieldState start(f);
  for (auto _ : state) {
    state.PauseTiming();
    start.Restore(f);
    state.ResumeTiming();
    f.RunFrameSteps();
    benchmark::DoNotOptimize(f.Picture1.Row(240));
  }
}
BENCHMARK(BM_BusiestFrame)->Unit(benchmark::kMicrosecond);

// A whole stage 1, from the new game to the stage clear, played by the
// autopilot with the ship kept in play: frames per second of the headless
// game.
void BM_WholeStage(benchmark::State& state) {
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto g = std::make_unique<Game>();
    Form1& f = g->game;
    int32_t stageFrames = 0;
    g->sys.OnYield = [&] {
      KeepShipsInPlay(f);
      SteerShip(f, g->sys);
      stageFrames = f.FrameCount;
    };
    state.ResumeTiming();
    f.MainLoop();
    state.PauseTiming();
    if (f.LoopExit != 1 || f.StageNo != 2) state.SkipWithError("stage 1 was not cleared");
    frames += stageFrames + 1;
    g.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames));
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeStage)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
}  // namespace kestravo
