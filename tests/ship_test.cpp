// The player ship: fly-in, steering, bounds, the graze ring and its erase.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game_fixture.h"

namespace kestravo::testing {
namespace {

class ShipTest : public GameTest {
 protected:
  ShipTest() { NewShip(); }

  // A new ship waiting below the field, as a new game or a respawn leaves it.
  void NewShip() {
    game->Chr = ChrRec{};
    game->Chr.X = 224;
    game->Chr.Y = 480;
    game->Chr.Timer = 60;
    game->Chr.Active = kFalse;
    game->Phase = 1;
  }

  // The ship's four steps of a frame, in the frame loop's order.
  void Frame() {
    game->EraseChr();
    game->MoveChr();
    game->ChrEntry();
    game->DrawChr();
  }

  // Lit pixels in the 32 x 32 square of a ship centred at (x, y).
  int LitAround(int x, int y) const {
    int n = 0;
    for (int py = y - 16; py < y + 16; ++py)
      for (int px = x - 16; px < x + 16; ++px)
        if (px >= 0 && px < 480 && py >= 0 && py < 480)
          n += (game->Picture1.Pixel(px, py) & 0xF8F8F8u) != 0;  // near-black is not lit
    return n;
  }

  void Paint(int32_t color) { game->Picture1.Box(0, 0, 479, 479, color); }
};

TEST_F(ShipTest, FliesInBlinkingAndRisesNoFurtherThan402) {
  std::vector<int> drawnAt;
  for (int frame = 1; frame <= 60; ++frame) {
    Frame();
    const bool shown = LitAround(game->Chr.X, game->Chr.Y) > 100;
    EXPECT_EQ(shown, frame % 2 == 1 || frame == 60) << "frame " << frame;
    if (shown) drawnAt.push_back(game->Chr.Y);
  }
  ASSERT_GE(drawnAt.size(), 3u);
  EXPECT_EQ(drawnAt[0], 478);
  EXPECT_EQ(drawnAt[1], 474);
  EXPECT_EQ(drawnAt[2], 470);
  EXPECT_EQ(game->Chr.Y, 402);
  EXPECT_EQ(game->Chr.Active, kTrue);
  EXPECT_EQ(game->Chr.Timer, 0);
  // Under control from its 61st frame: drawn in every frame from then on.
  for (int frame = 61; frame <= 63; ++frame) {
    Frame();
    EXPECT_GT(LitAround(game->Chr.X, game->Chr.Y), 100);
  }
}

TEST_F(ShipTest, ArrowKeysFirstMoveANewShipInIts41stFrame) {
  sys.HoldKey(kKeyLeft);
  for (int frame = 1; frame <= 40; ++frame) {
    Frame();
    ASSERT_EQ(game->Chr.X, 224) << "frame " << frame;
  }
  Frame();
  EXPECT_EQ(game->Chr.X, 216);
  EXPECT_EQ(game->Chr.DX, -8);
  EXPECT_EQ(game->Chr.Active, kFalse);  // steerable, but not under control yet
}

TEST_F(ShipTest, SteeringAndBoundsKeepTheStep) {
  const struct {
    int16_t x, y;
    std::vector<int32_t> keys;
    int16_t wantX, wantY, wantDX, wantDY;
  } cases[] = {
      {100, 100, {kKeyRight, kKeyDown}, 108, 108, 8, 8},
      {100, 100, {kKeyLeft, kKeyRight}, 100, 100, 0, 0},
      {100, 100, {kKeyUp, kKeyDown, kKeyLeft}, 92, 100, -8, 0},
      {20, 20, {kKeyLeft, kKeyUp}, 16, 16, -8, -8},
      {16, 16, {kKeyLeft, kKeyUp}, 16, 16, -8, -8},
      {300, 460, {kKeyRight, kKeyDown}, 304, 464, 8, 8},
      {304, 464, {kKeyRight, kKeyDown}, 304, 464, 8, 8},
      {296, 456, {kKeyRight, kKeyDown}, 304, 464, 8, 8},
  };
  for (const auto& c : cases) {
    game->Chr = ChrRec{};
    game->Chr.X = c.x;
    game->Chr.Y = c.y;
    game->Chr.Active = kTrue;
    for (int32_t k : c.keys) sys.HoldKey(k);
    game->MoveChr();
    for (int32_t k : c.keys) sys.ReleaseKey(k);
    EXPECT_EQ(game->Chr.X, c.wantX) << c.x << "," << c.y;
    EXPECT_EQ(game->Chr.Y, c.wantY) << c.x << "," << c.y;
    EXPECT_EQ(game->Chr.DX, c.wantDX) << c.x << "," << c.y;
    EXPECT_EQ(game->Chr.DY, c.wantDY) << c.x << "," << c.y;
  }
}

TEST_F(ShipTest, PosesFollowTheSideways) {
  // The three pictures differ, and each frame shows the one of the step.
  game->Chr.X = 100;
  game->Chr.Y = 100;
  game->Chr.Timer = 0;
  game->Chr.Active = kTrue;
  std::vector<std::vector<uint32_t>> looks;
  for (int32_t key : {int32_t{kKeyLeft}, int32_t{0}, int32_t{kKeyRight}}) {
    if (key) sys.HoldKey(key);
    Frame();
    if (key) sys.ReleaseKey(key);
    std::vector<uint32_t> look;
    for (int py = game->Chr.Y - 16; py < game->Chr.Y + 16; ++py)
      for (int px = game->Chr.X - 16; px < game->Chr.X + 16; ++px)
        look.push_back(game->Picture1.Pixel(px, py));
    looks.push_back(look);
  }
  EXPECT_NE(looks[0], looks[1]);
  EXPECT_NE(looks[1], looks[2]);
  EXPECT_NE(looks[0], looks[2]);
}

TEST_F(ShipTest, GrazeRingIsErasedForTheTimerItWasSetTo) {
  game->Chr = ChrRec{};
  game->Chr.X = 150;
  game->Chr.Y = 300;
  game->Chr.Active = kTrue;
  game->DrawChr();
  // A graze after the draw: no ring was drawn, but the next erase paints the
  // ring of timer 8 in black.
  game->Chr.GrazeTimer = 8;
  Paint(RGB(0, 0, 200));
  game->EraseChr();
  auto spoke = [&](int timer, double r) {
    const double a = (15 * 0 + timer) * 3.1415 / 90;
    return std::pair{static_cast<int>(std::nearbyint(150 + r * std::cos(a))),
                     static_cast<int>(std::nearbyint(300 + r * std::sin(a)))};
  };
  auto [ex, ey] = spoke(8, 40);
  EXPECT_EQ(At(ex, ey), 0);
  EXPECT_EQ(At(150 + 14, 300), 0);        // inside the disc
  EXPECT_EQ(At(150 + 45, 300), RGB(0, 0, 200));  // beyond the spokes
  game->MoveChr();
  EXPECT_EQ(game->Chr.GrazeTimer, 7);
  game->DrawChr();
  EXPECT_EQ(At(150 + 14, 300), RGB(255, 255, 255));
  auto [dx, dy] = spoke(7, 40);
  EXPECT_NE(At(dx, dy), RGB(0, 0, 200));
  EXPECT_NE(At(dx, dy), 0);
}

TEST_F(ShipTest, SpokesAreNotCutAtThePanel) {
  game->Chr = ChrRec{};
  game->Chr.X = 304;
  game->Chr.Y = 240;
  game->Chr.Active = kTrue;
  game->Chr.GrazeTimer = 1;
  game->DrawChr();
  int lit = 0;
  for (int py = 200; py < 280; ++py)
    for (int px = 330; px <= 344; ++px) lit += game->Picture1.Pixel(px, py) != 0;
  EXPECT_GT(lit, 0);
}

TEST_F(ShipTest, AHitShipIsErasedExactlyOnce) {
  // `bodyHit`: hit by an enemy's body, before the ship's steps of the frame;
  // otherwise by a bullet or the boss, after they ran.
  for (bool bodyHit : {false, true}) {
    game->Chr = ChrRec{};
    game->Chr.X = 150;
    game->Chr.Y = 300;
    game->Chr.Active = kTrue;
    Paint(0);
    Frame();  // drawn, under control
    ASSERT_GT(LitAround(150, 300), 100);
    if (!bodyHit) game->Chr.Timer = 1;
    int erases = 0;
    for (int frame = 0; frame < 30; ++frame) {
      if (bodyHit && frame == 0) game->Chr.Timer = 1;
      // Mark the ship's place, then see whether this frame blacks it.
      game->Picture1.Box(140, 290, 160, 310, RGB(0, 200, 0));
      Frame();
      if (At(150, 300) != RGB(0, 200, 0)) ++erases;
      // The explosion step counts the timer up each frame.
      if (game->Chr.Timer < 29) game->Chr.Timer = game->Chr.Timer + 1;
    }
    EXPECT_EQ(erases, 1) << (bodyHit ? "body hit" : "bullet hit");
  }
}

TEST_F(ShipTest, StageClearFlyOffKeepsTheSidewaysUntilTheNextStage) {
  for (auto [startY, wantFrames] : {std::pair{464, 61}, {16, 5}}) {
    game->Chr = ChrRec{};
    game->Chr.X = 100;
    game->Chr.Y = static_cast<int16_t>(startY);
    game->Chr.DX = 8;
    game->Chr.Active = kTrue;
    game->Phase = 3;
    game->StageNo = 1;
    game->LoopExit = 0;
    sys.HoldKey(kKeyLeft);
    int frames = 0;
    // The fly-off ends in the frame whose move takes the ship above -16,
    // which begins the next stage.
    while (game->Chr.Y >= -16 && game->LoopExit == 0 && frames < 100) {
      EXPECT_EQ(game->Chr.DX, 8);
      EXPECT_EQ(game->Chr.X, 100);
      game->MoveChr();
      ++frames;
    }
    EXPECT_EQ(frames, wantFrames) << "from y " << startY;
  }
}

}  // namespace
}  // namespace kestravo::testing
