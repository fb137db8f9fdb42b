// The four bosses' attack patterns: what each fires at chosen values of
// Step, bullet by bullet in firing order, the random numbers drawn in order,
// the orbs and their release, and the stage-4 boss's steering.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "boss_fixture.h"

namespace kestravo::testing {
namespace {

// A random integer 0 to n - 1 from a copy of the game's generator.
int Draw(Rng& r, int n) { return static_cast<int>(IntPart(n * r.Next())); }

// What a frame fires, given a copy of the generator as it stood before it.
using Volley = std::function<std::vector<Shot>(Rng&)>;
// The returned volley ignores the generator copy, so a case built with it also asserts that the
// frame draws no random numbers, because Check compares the generator states afterwards.
Volley Just(std::vector<Shot> shots) {
  return [shots](Rng&) { return shots; };
}

// Bullets at a random angle 0 to 179 and speed `minSpeed` plus 0 to
// `speeds` - 1, angle drawn first, from each point in turn.
void AddRandom(Rng& r, std::vector<Shot>& shots, const std::vector<std::pair<int, int>>& points,
               int minSpeed, int speeds) {
  // Each point takes two draws, angle then speed, and points are taken in list order. The game
  // must draw in exactly this order or the values shift: with minSpeed 3 and speeds 6, a point's
  // speed is 3 to 8.
  for (const auto& [x, y] : points) {
    const int angle = Draw(r, 180);
    const int speed = minSpeed + Draw(r, speeds);
    shots.push_back(Fired(x, y, angle, speed, 0));
  }
}

// One frame to fire: the Step value the boss is set to, and the bullets that frame must produce
// given the generator as it stood.
struct PatternCase {
  int16_t step;
  Volley fired;
};

class BossPatternTest : public BossFixture {
 protected:
  // Fires each case's frame from a boss at rest at (x, y), the ship below
  // its centre so that every aim is 90 degrees.
  void Check(int16_t stage, int16_t x, int16_t y, const std::vector<PatternCase>& cases) {
    // Each case calls Fight, which rebuilds the boss at rest, so no case depends on the frame
    // before it.
    for (const PatternCase& c : cases) {
      SCOPED_TRACE(::testing::Message() << "stage " << stage << " Step " << c.step);
      Fight(stage, c.step, x, y);
      Ship(x, 400);
      // A copy taken before the frame, so the expected volley can replay the game's draws without
      // disturbing the game's generator.
      Rng r = game->Random;
      const std::vector<Shot> expected = c.fired(r);
      EXPECT_EQ(Step(), expected);
      // Equal states prove that the frame drew exactly as many random numbers as the expected
      // volley did, no more and no fewer.
      EXPECT_EQ(game->Random.State(), r.State()) << "random numbers drawn";
    }
  }
};

// ---------------------------------------------------------------------------
// Stage 1 from (160, 128).

std::vector<Shot> Stage1Flashes() { return {FlashAt(85, 228, 1), FlashAt(235, 228, 1)}; }
// A mirrored pair: the left gun fires at `left` and the right gun at 180 - left, so 150 gives 150
// and 30.
std::vector<Shot> TwinStream(int left) {
  return {Fired(128, 154, left, 12, 0), Fired(192, 154, 180 - left, 12, 0)};
}
// Two columns of four laser bullets with tops at y 206, so each frame fires 8 bullets, row by row.
std::vector<Shot> Stage1Lasers() { return Lasers({{85, 206}, {235, 206}}); }
// Angles 60, 75, 90, 105 and 120, centred on the straight-down aim of 90.
std::vector<Shot> FiveWay(int x) {
  std::vector<Shot> shots;
  for (int i = 0; i <= 4; ++i) shots.push_back(Fired(x, 178, 60 + 15 * i, 14, 0));
  return shots;
}
// The outer guns, mirrored like TwinStream but at speed 8; Fan(0) fires straight left and straight
// right.
std::vector<Shot> Fan(int a) { return {Fired(85, 178, a, 8, 0), Fired(235, 178, 180 - a, 8, 0)}; }
std::vector<Shot> SevenWay() {
  std::vector<Shot> shots;
  for (int i = 0; i <= 6; ++i) shots.push_back(Fired(160, 148, 45 + 15 * i, 12, 0));
  return shots;
}

TEST_F(BossPatternTest, StageOneFiresEachRowOnItsSteps) {
  Check(1, 160, 128,
        {
            {0, Just(Join({Stage1Flashes(), TwinStream(150)}))},
            {18, Just(Join({Stage1Flashes(), TwinStream(78)}))},
            {19, Just(Stage1Flashes())},
            {20, Just(Join({Stage1Lasers(), TwinStream(70)}))},
            {148, Just(Join({Stage1Lasers(), TwinStream(38)}))},
            {149, Just(Stage1Lasers())},
            {150,
             [](Rng& r) {
               // The five-way from the right gun, then six rounds of the
               // random spray from its six points.
               std::vector<Shot> shots = FiveWay(235);
               // Five bullets from the five-way plus 6 rounds times 6 points gives the 41 checked
               // below.
               for (int i = 0; i <= 5; ++i)
                 AddRandom(r, shots, {{40, 148}, {280, 148}, {40, 198}, {280, 198}, {130, 148},
                                      {190, 148}},
                           3, 6);
               EXPECT_EQ(shots.size(), 41u);
               return shots;
             }},
            {151, Just({})},
            {175, Just(FiveWay(85))},
            {499, Just({})},
            {500, Just(Join({Fan(100), SevenWay()}))},
            {501, Just(Fan(102))},
            {525, Just(Fan(150))},
            {526, Just(Fan(148))},
            {600, Just(Join({Fan(0), SevenWay()}))},
            {799, Just(Fan(98))},
            {800, Just(Join({Fan(100), SevenWay()}))},
        });
}

TEST_F(BossPatternTest, StageOneCycleWrapsFrom800ToZero) {
  Fight(1, 800, 160, 128);
  Ship(160, 400);
  // The frame at Step 800 fires and moves the boss; its bullets are thrown away, since only the
  // wrap matters here.
  Step();
  EXPECT_EQ(game->Boss.Step, 0);
  // The patrol moved the boss during the previous frame, so X is put back to make Step 0's guns
  // fire from the same points as in the row test.
  game->Boss.X = 160;
  EXPECT_EQ(Step(), Join({Stage1Flashes(), TwinStream(150)}));
  EXPECT_EQ(game->Boss.Step, 1);
}

// ---------------------------------------------------------------------------
// Stage 2 from (155, 180).

// The ring's eight points around (155, 180).
const std::vector<std::pair<int, int>> kRing = {{295, 180}, {254, 279}, {155, 320}, {56, 279},
                                                {15, 180},  {56, 81},   {155, 40},  {254, 81}};

// kRing's points lie 140 pixels from (155, 180) at 45-degree steps, rounded: 140 times cos 45 is
// about 99, giving (254, 279).
TEST_F(BossPatternTest, StageTwoFiresEachRowOnItsSteps) {
  std::vector<Shot> ring;
  for (const auto& [x, y] : kRing) ring.push_back(FlashAt(x, y));
  std::vector<Shot> pairs;
  // For each angle 80, 90 and 100, the left gun fires before the right gun. The two kind-1 bullets
  // after them take no angle: DX 8, DY 0.
  for (int i = 0; i <= 2; ++i) {
    pairs.push_back(Fired(85, 60, 80 + 10 * i, 12, 0));
    pairs.push_back(Fired(225, 60, 80 + 10 * i, 12, 0));
  }
  pairs.push_back({95, 210, 8, 0, 1});
  pairs.push_back({215, 210, 8, 0, 1});
  const std::vector<Shot> guns = {FlashAt(147, 180), FlashAt(155, 180), FlashAt(163, 180),
                                  FlashAt(70, 260), FlashAt(240, 260)};
  const std::vector<Shot> lasers =
      Lasers({{147, 148}, {155, 148}, {163, 148}, {70, 228}, {240, 228}});
  std::vector<PatternCase> cases = {
      {0, Just(ring)},    {9, Just(ring)},    {11, Just({})},     {50, Just(pairs)},
      {100, Just(pairs)}, {150, Just(pairs)}, {200, Just(pairs)}, {201, Just({})},
      {281, Just(guns)},  {300, Just(guns)},  {301, Just(lasers)}, {349, Just(lasers)},
  };
  // Every Step from 202 to 280 is checked to fire nothing, not just the ends of that quiet span.
  for (int16_t step = 202; step <= 280; ++step) cases.push_back({step, Just({})});
  Check(2, 155, 180, cases);
}

TEST_F(BossPatternTest, StageTwoRingsItselfWithOrbsWhileSlotsAllow) {
  for (int16_t live : {0, 10, 15, 16}) {
    SCOPED_TRACE(::testing::Message() << live << " enemies live");
    for (TekiRec& t : game->Teki) t = TekiRec{};
    game->TekiCount = 0;
    for (int slot = 0; slot < live; ++slot) Put(slot, Enemy(0, 20, 20, 0, 0));
    Fight(2, 10, 155, 180);
    EXPECT_TRUE(Step().empty());
    // Orbs fill free slots up to 16 in all, at most 8: 10 live enemies leave room for 6 orbs, and
    // these take the first 6 ring points; 16 live enemies leave room for none.
    const int made = std::min(8, 16 - live);
    EXPECT_EQ(game->TekiCount, live + made);
    for (int i = 0; i < made; ++i) {
      const TekiRec& t = game->Teki[live + i];
      SCOPED_TRACE(::testing::Message() << "place " << i);
      EXPECT_EQ(t.Kind, 5);
      EXPECT_EQ(t.X, kRing[i].first);
      EXPECT_EQ(t.Y, kRing[i].second);
      EXPECT_EQ(t.DX, 0);
      EXPECT_EQ(t.DY, 0);
      EXPECT_EQ(t.W, 32);
      EXPECT_EQ(t.H, 32);
      EXPECT_EQ(t.Dying, 0);
      // Timers of 0, 10, 20 and so on, one per ring place in order.
      EXPECT_EQ(t.Timer, 10 * i);
      EXPECT_EQ(t.HP, 200);
      EXPECT_EQ(t.Active, kTrue);
    }
  }
}

// Release puts 80 plus the slot number into each kind-5 enemy's Timer, whatever its earlier Timer
// or last argument: slot 7 gets 87 and slot 12 gets 92. The kind-0 enemy in slot 3 keeps its 30.
TEST_F(BossPatternTest, StageTwoReleaseSetsEveryOrbsTimerByItsSlot) {
  Put(0, Enemy(5, 100, 100, 0, 0, 200)).Timer = 30;
  Put(3, Enemy(0, 100, 100, 0, 0)).Timer = 30;
  Put(7, Enemy(5, 100, 100, 0, 0, 200)).Timer = 70;
  Put(12, Enemy(5, 100, 100, 0, 0, 50)).Timer = 80;
  Fight(2, 201, 155, 180);
  EXPECT_TRUE(Step().empty());
  EXPECT_EQ(game->Teki[0].Timer, 80);
  EXPECT_EQ(game->Teki[3].Timer, 30);
  EXPECT_EQ(game->Teki[7].Timer, 87);
  EXPECT_EQ(game->Teki[12].Timer, 92);
  // The count is unchanged, so release neither adds nor removes enemies.
  EXPECT_EQ(game->TekiCount, 4);
}

// ---------------------------------------------------------------------------
// Stage 3 from (155, 140).

void AddSpray3(Rng& r, std::vector<Shot>& shots) {
  // Four rounds alternate sides. With s = 1 the points mirror the left ones about x 155: 35
  // becomes 275 and 130 becomes 180. Each round draws for 4 points at speeds 2 to 10, so 16
  // bullets and 32 draws in all.
  for (int i = 0; i <= 3; ++i) {
    const int s = i % 2;
    AddRandom(r, shots,
              {{35 + 240 * s, 180}, {55 + 200 * s, 230}, {75 + 160 * s, 260}, {130 + 50 * s, 260}},
              2, 9);
  }
}

TEST_F(BossPatternTest, StageThreeFiresEachRowOnItsSteps) {
  const std::vector<Shot> mouth = {FlashAt(147, 260), FlashAt(155, 260), FlashAt(163, 260)};
  const std::vector<Shot> lasers = Lasers({{147, 228}, {155, 228}, {163, 228}});
  // Five flash pairs stepping 8 pixels inward and 20 pixels down, left before right, followed by
  // the three mouth flashes.
  std::vector<Shot> vee;
  for (int i = 0; i <= 4; ++i) {
    vee.push_back(FlashAt(35 + 8 * i, 20 + 20 * i));
    vee.push_back(FlashAt(275 - 8 * i, 20 + 20 * i));
  }
  vee.insert(vee.end(), mouth.begin(), mouth.end());
  std::vector<Shot> homing;
  // Each kind-1 bullet starts 32 pixels below the matching vee flash (20 + 20k becomes 52 + 20k),
  // so the left one leads in each pair.
  for (int k = 0; k <= 4; ++k) {
    homing.push_back({35 + 8 * k, 52 + 20 * k, 4, 0, 1});
    homing.push_back({275 - 8 * k, 52 + 20 * k, 4, 0, 1});
  }
  const auto spray = [](Rng& r) {
    std::vector<Shot> shots;
    AddSpray3(r, shots);
    return shots;
  };
  // The spray's draws and bullets come first; the fixed shots follow and draw nothing.
  const auto sprayThen = [](std::vector<Shot> after) {
    return [after](Rng& r) {
      std::vector<Shot> shots;
      AddSpray3(r, shots);
      shots.insert(shots.end(), after.begin(), after.end());
      return shots;
    };
  };
  Check(3, 155, 140,
        {
            {0, spray},
            {1, Just({})},
            {60, spray},
            {61, Just(mouth)},
            {70, sprayThen(mouth)},
            {79, Just(mouth)},
            {80, sprayThen(lasers)},
            {99, Just(lasers)},
            {402, Just({})},
            {420, Just({})},
            {421, Just(vee)},
            {449, Just(vee)},
            {450, Just(Join({homing, lasers}))},
            {451, Just(lasers)},
            {475, Just(Join({homing, lasers}))},
            {499, Just(lasers)},
        });
}

// ---------------------------------------------------------------------------
// Stage 4.

TEST_F(BossPatternTest, StageFourHoldsStillWhileItsGunsFlashAndFireInTurn) {
  // At Steps 0 to 19 all five guns flash. Then one gun at a time fires its laser column, left to
  // right: 20 to 24 is the outer left gun, and from 45 on nothing is fired.
  Check(4, 155, 140,
        {
            {0, Just({FlashAt(70, 268), FlashAt(115, 250), FlashAt(155, 260), FlashAt(195, 250),
                      FlashAt(240, 268)})},
            {19, Just({FlashAt(70, 268), FlashAt(115, 250), FlashAt(155, 260), FlashAt(195, 250),
                       FlashAt(240, 268)})},
            {20, Just(Lasers({{70, 236}}))},
            {24, Just(Lasers({{70, 236}}))},
            {25, Just(Lasers({{115, 218}}))},
            {30, Just(Lasers({{155, 228}}))},
            {35, Just(Lasers({{195, 218}}))},
            {44, Just(Lasers({{240, 218}}))},
            {45, Just({})},
            {69, Just({})},
            {70, Just({})},
            {221, Just({})},
            {240, Just({})},
        });
}

// Each case is new DX and DY, then end position equals start plus the new speeds (155 + 6 = 161),
// so steering happens before the move in the same frame. At x 218 a step of 6 would pass 220, so
// DX flips to -6; at x 102 a step of -6 would pass 100, so it flips back.
TEST_F(BossPatternTest, StageFourSteersThenFires) {
  const struct {
    const char* name;
    int16_t step, x, y, dx, dy, shipX, shipY;
    int16_t newDX, newDY, endX, endY;
    size_t fired;
  } cases[] = {
      {"sets off right", 70, 155, 140, 0, 0, 155, 400, 6, 0, 161, 140, 0},
      {"bobs down", 75, 161, 140, 6, 0, 155, 400, 6, 3, 167, 143, 0},
      {"bob at its lowest", 76, 161, 140, 6, 0, 155, 400, 6, 4, 167, 144, 2},
      {"turns at 220, bobs up", 100, 218, 140, 6, 0, 155, 400, -6, -1, 212, 139, 7},
      {"turns at 100", 101, 102, 140, -6, 0, 155, 400, 6, -3, 108, 137, 0},
      {"the lunge", 200, 155, 150, 6, 2, 60, 400, -4, 6, 151, 156, 7},
      {"the lunge rounds towards zero", 200, 155, 150, 0, 0, 136, 251, 0, 0, 155, 150, 7},
      {"the lunge keeps its speeds", 211, 150, 160, -4, 6, 60, 400, -4, 6, 146, 166, 0},
      {"the lunge turns at 100", 210, 102, 160, -4, 6, 60, 400, 4, 6, 106, 166, 6},
      {"the return", 221, 120, 280, -4, 6, 60, 400, 1, -7, 121, 273, 0},
      {"the return rounds towards zero", 221, 174, 159, 0, 0, 60, 400, 0, 0, 174, 159, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fight(4, c.step, c.x, c.y);
    game->Boss.DX = c.dx;
    game->Boss.DY = c.dy;
    Ship(c.shipX, c.shipY);
    // Only the count is checked here; the lunge's exact bullets are checked in the next test.
    EXPECT_EQ(Step().size(), c.fired);
    EXPECT_EQ(game->Boss.DX, c.newDX);
    EXPECT_EQ(game->Boss.DY, c.newDY);
    EXPECT_EQ(game->Boss.X, c.endX);
    EXPECT_EQ(game->Boss.Y, c.endY);
  }
}

// The bullets come from the boss's place at (155, 150), even though the same frame then moves it
// to (151, 156).
TEST_F(BossPatternTest, StageFourLungeFiresFromItsPlaceBeforeTheMove) {
  Fight(4, 200, 155, 150);
  Ship(60, 400);
  Rng r = game->Random;
  std::vector<Shot> expected;
  // The outer pair, each its own speed, left first.
  const int left = 8 + Draw(r, 6);
  expected.push_back(Fired(30, 270, 90, left, 0));
  const int right = 8 + Draw(r, 6);
  expected.push_back(Fired(280, 270, 90, right, 0));
  // The four side guns, each its own angle.
  const struct {
    int x, y, speed;
  } guns[] = {{70, 278, 6}, {115, 260, 4}, {195, 260, 4}, {240, 278, 6}};
  // The side guns each draw one angle, 60 to 120 around the straight-down aim, in the list's
  // left-to-right order, after the outer pair's two speed draws.
  for (const auto& g : guns) expected.push_back(Fired(g.x, g.y, 60 + Draw(r, 61), g.speed, 0));
  expected.push_back({155, 270, 0, 8, 1});
  EXPECT_EQ(Step(), expected);
  // Six draws in all: two speeds and four angles. The kind-1 centre bullet draws nothing.
  EXPECT_EQ(game->Random.State(), r.State());
  EXPECT_EQ(game->Boss.X, 151);
  EXPECT_EQ(game->Boss.Y, 156);
}

}  // namespace
}  // namespace kestravo::testing
