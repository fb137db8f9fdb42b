// The boss's drawing, its hits, its explosion and the boss fight's time limit.
#include <cmath>
#include <cstdlib>

#include "field/sparks.h"
#include "shell/form1.h"

namespace kestravo {

namespace {

// The stage's frame at which a boss fight that is still going on ends.
constexpr int32_t kTimeLimitFrame = 20000;
// The box in which a shot hits lies this far inside the boss's picture.
constexpr int kHitInset = 16;
// Sparks are drawn left of this column, so their discs stay off the panel.
constexpr int kSparkRightBound = 316;

bool WarpingIn(const BossRec& b) { return b.Active == kFalse && b.Warp > 0; }
bool Fighting(const BossRec& b) { return b.Warp == 0; }

// Left of the boss's picture in PicBoss: one 256-pixel cell per stage.
int CellX(const Form1& g) { return g.Boss.W * (g.StageNo - 1); }

// The left edge of strip i of the appearance wave: a sine along the picture
// whose amplitude dies away with Warp.
int WaveLeft(const BossRec& b, int i) {
  const double shift = 2.0 * b.Warp * std::sin((i + b.Warp) * 3.1415 / 18);
  return static_cast<int>(Round(b.X - b.W / 2 + shift));
}

// Calls paint(stripLeft, stripTop, sheetRow) for every two-row strip of the
// appearance wave, top to bottom.
template <typename Paint>
void ForEachStrip(const BossRec& b, Paint paint) {
  for (int i = 0; i < b.H / 2; ++i) paint(WaveLeft(b, i), b.Y - b.H / 2 + 2 * i, 2 * i);
}

// The boss's explosion sparks fly while it explodes in a boss fight.
bool BurstRuns(const Form1& g) {
  return g.Phase == 2 && g.Boss.Active != kFalse && g.Boss.Warp != 0;
}

// Whether a spark lies where it is drawn and erased.
bool SparkShown(const SparkRec& s) {
  return s.X >= 0 && s.X < kSparkRightBound && s.Y >= 0 && s.Y <= 480;
}

}  // namespace

void Form1::EraseBossBurst() {
  if (!BurstRuns(*this)) return;
  for (const SparkRec& s : BossSpark) {
    if (!SparkShown(s)) continue;
    Picture1.FillColor = QBColor(0);
    Picture1.Circle(s.X, s.Y, 4, QBColor(0));
  }
}

void Form1::MoveBossBurst() {
  if (!BurstRuns(*this)) return;
  StepSparks(BossSpark);
}

void Form1::EraseBoss() {
  const int cellX = CellX(*this);
  if (WarpingIn(Boss)) {
    ForEachStrip(Boss, [&](int x, int y, int row) {
      EraseSprite(PicBoss, x, y, Boss.W, 2, cellX, Boss.H + row);
    });
  } else if (Boss.Warp > 1) {
    Picture1.FillColor = QBColor(0);
    Picture1.Circle(Boss.X, Boss.Y, 2 * Boss.Warp, QBColor(0));
  } else {
    // Warp 1 is the frame after the kill: the fight sprite is still shown.
    EraseSprite(PicBoss, Boss.X - Boss.W / 2, Boss.Y - Boss.H / 2, Boss.W, Boss.H, cellX, Boss.H);
  }
}

void Form1::DrawBoss() {
  if (Phase != 2) return;
  const int cellX = CellX(*this);
  if (WarpingIn(Boss)) {
    // Strip by strip, each one whole (mask, then image) before the next.
    ForEachStrip(Boss, [&](int x, int y, int row) {
      DrawSprite(PicBoss, x, y, Boss.W, 2, cellX, row, cellX, Boss.H + row);
    });
  } else if (Boss.Warp > 0) {
    // The explosion's disc is outlined in the surface's fore colour, the
    // colour of the last text printed.
    Picture1.FillColor = QBColor(15);
    Picture1.Circle(Boss.X, Boss.Y, 2 * Boss.Warp);
  } else {
    // Never cut: what reaches past the field is painted over by the panel.
    DrawSprite(PicBoss, Boss.X - Boss.W / 2, Boss.Y - Boss.H / 2, Boss.W, Boss.H, cellX, 0, cellX,
               Boss.H);
  }
}

void Form1::DrawBossBurst() {
  if (!BurstRuns(*this)) return;
  for (const SparkRec& s : BossSpark) {
    if (!SparkShown(s)) continue;
    Picture1.FillColor = QBColor(15);
    Picture1.Circle(s.X, s.Y, 4, RandomColor());
  }
}

void Form1::ShotsVsBoss() {
  if (Phase != 2) return;
  const int reachX = Boss.W / 2 - kHitInset;
  const int reachY = Boss.H / 2 - kHitInset;
  // Once a shot has destroyed the boss, the rest of the frame's shots fly on.
  for (size_t i = 0; i < Shot.size() && Fighting(Boss); ++i) {
    BulletRec& s = Shot[i];
    if (s.Active == kFalse || s.Dying != 0) continue;
    if (std::abs(s.X - Boss.X) >= reachX || std::abs(s.Y - Boss.Y) >= reachY) continue;
    s.Dying = 1;
    Boss.HP = static_cast<int16_t>(Boss.HP - (Chr.PowLv == 3 ? 2 : 1));
    if (Boss.HP < 1) BossDestroyed();
  }
}

void Form1::BossTimeUp() {
  if (Phase != 2) return;
  // The limit falls on the stage's frame 20000; a boss still warping in then
  // meets it as soon as it fights, and an exploding one is left to explode.
  if (FrameCount == kTimeLimitFrame && (WarpingIn(Boss) || Fighting(Boss))) BossTimeDue = kTrue;
  if (BossTimeDue == kFalse || Boss.Active == kFalse || !Fighting(Boss)) return;
  BossTimeDue = kFalse;
  PlayBossDownSound();
  Boss.HP = 0;
  BossBurstInit();
  // A last burst from the centre, up to 30 degrees to either side of the
  // aim; no points are given.
  for (int n = 0; n < 256; ++n) {
    int16_t aim = 0;
    Search_R(16, aim);
    const double spread = IntPart(Rnd() * 61);
    const double speed = 10 + IntPart(Rnd() * 20);
    NewBullet(Boss.X, Boss.Y, aim - 30 + spread, speed, 0);
  }
}

void Form1::BossBurstInit() {
  // The explosion starts; the boss stays active until it ends.
  Boss.Warp = 1;
  ScatterSparks(BossSpark, Boss.X, Boss.Y);
}

void Form1::BossDestroyed() {
  PlayBossDownSound();
  Boss.HP = 0;
  AddScore(5000);
  BossBurstInit();
}

}  // namespace kestravo
