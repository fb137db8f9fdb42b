// The tension gauge and the beam: its state step, its shapes, its reach over
// enemy bullets, enemies and the boss, and the combo text with its bonus.
#include <cmath>
#include <cstdlib>

#include "shell/form1.h"

namespace kestravo {

namespace {

// The beam builds up until this BeamTimer, acts from the next one and ends
// when the timer reaches kBeamEnd; from kClosing on it narrows.
constexpr int kCharged = 20;
constexpr int kClosing = 55;
constexpr int kBeamEnd = 60;
// The combo text rises for this many frames after the beam.
constexpr int kComboRise = 30;

// Within the beam's reach: a box around the ball above the ship, or the
// column straight up from it, which has no upper end. `box` and `column`
// are the half widths; only the centre of the target counts.
bool InReach(const ChrRec& c, int x, int y, int box, int column) {
  const int dx = std::abs(x - c.X);
  const bool inBox = dx < box && std::abs(y - (c.Y - 20)) < box;
  const bool inColumn = dx < column && y < c.Y - 40;
  return inBox || inColumn;
}

// The bonus for n swallowed bullets: 10 a bullet, doubled for every full
// hundred.
double ComboBonus(int n) { return 10 * std::pow(2.0, n / 100) * n; }

// The beam's shapes for its present BeamTimer, all in one colour: while it
// charges, a shrinking disc on the ship and a growing ball above it; then
// the ball and the column up to the top edge, both narrowing at the close.
void BeamShapes(Form1& game, int32_t color) {
  const int t = game.BeamTimer;
  if (t == 0) return;
  const int x = game.Chr.X, y = game.Chr.Y;
  Surface& p = game.Picture1;
  p.FillColor = color;
  if (t < kCharged) {
    p.Circle(x, y, 40 - 2 * t, color);
    p.Circle(x, y - 40, 2 * t, color);
  } else if (t < kBeamEnd) {
    const int close = t > kClosing ? t - kClosing : 0;
    p.Circle(x, y - 40, 40 - 10 * close, color);
    const int k = 7 * close;
    p.Box(x - 30 + k, 0, x + 30 - k, y - 40, color);
  }
}

// The combo text in one colour, the bonus line in another, at the height
// of the present ComboTimer; the bonus line only once the beam has ended.
void ComboLines(Form1& game, int32_t comboColor, int32_t bonusColor) {
  const float comboY = static_cast<float>(100 - 4 * game.ComboTimer);
  game.PrintText(100, comboY, 40, comboColor, PlainText(game.ComboCount) + " EH !");
  if (game.ComboTimer > 0) {
    const float bonusY = static_cast<float>(150 - 4 * game.ComboTimer);
    game.PrintText(100, bonusY, 30, bonusColor, ComboBonus(game.ComboCount));
  }
}

}  // namespace

void Form1::EraseCombo() {
  if (ComboCount == 0) return;
  ComboLines(*this, QBColor(0), QBColor(0));
  // After the beam the text rises, and at the end of its rise it is gone.
  if (BeamTimer == 0) ComboTimer = ComboTimer + 1;
  if (ComboTimer == kComboRise) {
    ComboCount = 0;
    ComboTimer = 0;
  }
}

void Form1::EraseBeam() { BeamShapes(*this, QBColor(0)); }

void Form1::TensionUpdate() {
  // The beam pauses while the ship is out of the player's hands; it runs in
  // every phase, the stage-clear flight included.
  if (!UnderControl(Chr)) return;
  if (BeamTimer > 0) BeamTimer = BeamTimer + 1;
  if (BeamTimer > kCharged && BeamTimer % 2 == 0) Chr.Tension = Chr.Tension - 1;
  if (Chr.Tension == kTensionFull && BeamTimer == 0 && BeamKey != kFalse) {
    BeamTimer = 1;
    ComboCount = 0;
    ComboTimer = 0;
    PlayBeamSound();
  }
  if (BeamTimer == kBeamEnd) {
    BeamTimer = 0;
    AddScore(CLng(ComboBonus(ComboCount)));
  }
}

void Form1::DrawBeam() { BeamShapes(*this, QBColor(15)); }

void Form1::BeamVsTeki() {
  if (BeamTimer <= kCharged) return;
  for (int16_t j = 0; j <= 15; ++j) {
    TekiRec& t = Teki[j];
    if (t.Active == kFalse || t.Dying != 0 || !InReach(Chr, t.X, t.Y, 40, 30)) continue;
    t.HP = static_cast<int16_t>(t.HP - 1);
    if (t.HP < 1) {
      // The beam destroys silently.
      t.Dying = 1;
      AddScore(50);
      if (t.Kind > 28) DropItem(j, static_cast<int16_t>(t.Kind - 29));
    }
  }
}

void Form1::BeamVsBullets() {
  if (BeamTimer <= kCharged) return;
  for (BulletRec& b : Bullet) {
    if (b.Active == kFalse || b.Dying != 0 || !InReach(Chr, b.X, b.Y, 40, 30)) continue;
    b.Dying = 1;
    AddScore(10);
    ComboCount = ComboCount + 1;
  }
}

void Form1::BeamVsBoss() {
  if (BeamTimer <= kCharged || Phase != 2) return;
  if (Boss.Active == kFalse || Boss.Warp != 0 || !InReach(Chr, Boss.X, Boss.Y, 70, 60)) return;
  Boss.HP = Boss.HP - 1;
  if (Boss.HP < 1) BossDestroyed();
}

void Form1::DrawCombo() {
  if (ComboCount == 0) return;
  ComboLines(*this, RandomColor(), QBColor(15));
}

}  // namespace kestravo
