// What destroys the ship: enemy bullets (which can also graze it), enemy
// bodies and the boss's body; the loss of a ship and its explosion of sparks.
#include <cstdlib>

#include "field/sparks.h"
#include "shell/form1.h"

namespace kestravo {

namespace {

// A bullet this close on both axes hits the ship: an 11 x 11 box.
constexpr int kHitReach = 6;
// A bullet this close on both axes grazes it: a 31 x 31 box.
constexpr int kGrazeReach = 16;
// A graze adds this much tension, up to the full gauge.
constexpr int kGrazeGain = 2;
// Frames of the graze ring; no further graze counts while it shows.
constexpr int16_t kGrazeRing = 8;
// The explosion ends when the ship's timer reaches this.
constexpr int16_t kBurstEnd = 30;

// Whether (x, y) lies within `reachX` and `reachY` of the ship's centre,
// both bounds strict.
bool Near(const ChrRec& c, int x, int y, int reachX, int reachY) {
  return std::abs(c.X - x) < reachX && std::abs(c.Y - y) < reachY;
}

// The sparks that may be painted: inside the field, and off the side panel
// by their radius.
bool Paintable(const SparkRec& s) { return s.X >= 0 && s.X < 318 && s.Y >= 0 && s.Y <= 480; }

}  // namespace

void Form1::BulletHitChr(int16_t k) {
  if (Phase == 3 || !UnderControl(Chr) || BeamTimer > 0) return;
  BulletRec& b = Bullet[static_cast<size_t>(k)];
  // A bullet in its burst, a flash among them, touches nothing.
  if (b.Active == kFalse || b.Dying != 0) return;
  if (Near(Chr, b.X, b.Y, kHitReach, kHitReach)) {
    b.Dying = 1;
    ChrMiss();
    return;
  }
  // The graze ring's timer keeps a frame to one graze, and grazes 8 frames
  // apart at the soonest.
  if (Near(Chr, b.X, b.Y, kGrazeReach, kGrazeReach) && Chr.GrazeTimer == 0) {
    Chr.Tension = static_cast<int16_t>(Chr.Tension + kGrazeGain > kTensionFull
                                           ? kTensionFull
                                           : Chr.Tension + kGrazeGain);
    Chr.GrazeTimer = kGrazeRing;
  }
}

void Form1::TekiBodyHit(int16_t j) {
  const TekiRec& t = Teki[static_cast<size_t>(j)];
  if (t.Active == kFalse || t.Dying != 0) return;
  // The body's box is a half of the picture: a quarter of it is margin on
  // each side.
  if (Near(Chr, t.X, t.Y, t.W / 2 - (8 * t.W) / 32, t.H / 2 - (8 * t.H) / 32)) ChrMiss();
}

void Form1::BossBodyHit() {
  // Only in the fight: not during the warp-in nor the explosion.
  if (Phase != 2 || Boss.Warp > 0) return;
  if (!UnderControl(Chr) || BeamTimer > 0) return;
  if (Near(Chr, Boss.X, Boss.Y, Boss.W / 2 - 64, Boss.H / 2 - 64)) ChrMiss();
}

void Form1::ChrMiss() {
  PlayMissSound();
  Chr.Timer = 1;
  ScatterSparks(Spark, Chr.X, Chr.Y);
  Lives = Lives - 1;
  Chr.PowLv = 0;
}

void Form1::EraseSparks() {
  if (!Exploding(Chr)) return;
  for (const SparkRec& s : Spark) {
    if (!Paintable(s)) continue;
    Picture1.FillColor = QBColor(0);
    Picture1.Circle(s.X, s.Y, 2, QBColor(0));
  }
}

void Form1::MoveSparks() {
  if (!Exploding(Chr)) return;
  StepSparks(Spark);
  Chr.Timer = Chr.Timer + 1;
  if (Chr.Timer != kBurstEnd) return;
  // A ship lost just before a stage clear can carry no ships left into the
  // next stage, and a loss there leaves fewer than none: that ends the game
  // too.
  if (Lives <= 0) {
    GameOver();
    return;
  }
  // The next ship waits below the field for its fly-in, with the lost one's
  // tension.
  ShipBelowField();
  Chr.PowLv = 0;
  Chr.GrazeTimer = 0;
}

void Form1::DrawSparks() {
  if (!Exploding(Chr)) return;
  for (const SparkRec& s : Spark) {
    if (!Paintable(s)) continue;
    Picture1.FillColor = QBColor(15);
    Picture1.Circle(s.X, s.Y, 2, RandomColor());
  }
}

}  // namespace kestravo
