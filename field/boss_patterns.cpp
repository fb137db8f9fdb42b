// The attack patterns of the four bosses. Each runs once a fight frame from
// MoveBoss; X and Y are the boss's place at the start of the frame, S its
// Step, and every row whose Step condition holds fires, in the order below.
#include "field/boss_patterns.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "field/enemy_kinds.h"
#include "shell/form1.h"

namespace kestravo {
namespace {

int16_t S16(int v) { return static_cast<int16_t>(v); }

// The boss's index for aiming.
constexpr int16_t kBossIndex = 16;

// A random integer 0 to n - 1.
int RandomInt(Form1& game, int n) { return static_cast<int>(IntPart(n * game.Rnd())); }

// The angle from the boss's centre to the ship.
int16_t BossAim(Form1& game) {
  int16_t angle = 0;
  game.Search_R(kBossIndex, angle);
  return angle;
}

struct Point {
  int x, y;
};

// Flashes of one kind at the points, in order.
void Flashes(Form1& game, int16_t kind, std::initializer_list<Point> points) {
  for (const Point& p : points) game.NewBullet(p.x, p.y, 0, 0, kind);
}

// Laser columns fired together: row by row, the k-th bullet of every column
// in the order given before the next row.
void LaserColumns(Form1& game, std::initializer_list<Point> tops) {
  for (int k = 0; k <= 3; ++k)
    for (const Point& p : tops) game.NewBullet(p.x, p.y + 8 * k, 90, 32, 2);
}

// A bullet at a random angle 0 to 179 and a random speed from `minSpeed`
// (`speeds` values), the angle drawn first.
void RandomBullet(Form1& game, int x, int y, int minSpeed, int speeds) {
  const int angle = RandomInt(game, 180);
  const int speed = minSpeed + RandomInt(game, speeds);
  game.NewBullet(x, y, angle, speed, 0);
}

// The stage-2 ring: point i of eight, 45 degrees apart clockwise from the
// right, 140 pixels from the boss's centre.
double RingX(int x, int i) { return x + 140 * std::cos(i * 3.1415 / 4); }
double RingY(int y, int i) { return y + 140 * std::sin(i * 3.1415 / 4); }

// The stage-3 flashes and lasers under the boss's mouth.
void MouthFlashes(Form1& game, int x, int y) {
  Flashes(game, 0, {{x - 8, y + 120}, {x, y + 120}, {x + 8, y + 120}});
}
void MouthLasers(Form1& game, int x, int y) {
  LaserColumns(game, {{x - 8, y + 88}, {x, y + 88}, {x + 8, y + 88}});
}

}  // namespace

void SpiderPattern(Form1& game) {
  const int X = game.Boss.X;
  const int Y = game.Boss.Y;
  const int S = game.Boss.Step;

  if (S <= 19) Flashes(game, 1, {{X - 75, Y + 100}, {X + 75, Y + 100}});
  if (S >= 20 && S <= 149) LaserColumns(game, {{X - 75, Y + 78}, {X + 75, Y + 78}});
  if (S <= 149 && S % 2 == 0) {
    // Twin stream, sweeping with a period of 60 frames; the right gun
    // mirrors the left.
    const int sweep = 4 * std::abs(30 - S % 60);
    game.NewBullet(X - 32, Y + 26, 30 + sweep, 12, 0);
    game.NewBullet(X + 32, Y + 26, 150 - sweep, 12, 0);
  }
  if (S >= 150 && S <= 499) {
    if (S % 25 == 0) {
      // Five-way, from the right gun and the left by turns.
      const int x = S % 50 == 0 ? X + 75 : X - 75;
      for (int i = 0; i <= 4; ++i) game.NewBullet(x, Y + 50, BossAim(game) - 30 + 15 * i, 14, 0);
    }
    if (S % 30 == 0) {
      for (int i = 0; i <= 5; ++i) {
        for (const Point& p : {Point{X - 120, Y + 20}, Point{X + 120, Y + 20},
                               Point{X - 120, Y + 70}, Point{X + 120, Y + 70},
                               Point{X - 30, Y + 20}, Point{X + 30, Y + 20}})
          RandomBullet(game, p.x, p.y, 3, 6);
      }
    }
  }
  if (S >= 500 && S <= 800) {
    // Fan: the two streams close in and spread out again every 150 frames.
    const int a = std::abs(150 - 2 * ((S + 75) % 150));
    game.NewBullet(X - 75, Y + 50, a, 8, 0);
    game.NewBullet(X + 75, Y + 50, 180 - a, 8, 0);
    if (S % 20 == 0)
      for (int i = 0; i <= 6; ++i) game.NewBullet(X, Y + 20, BossAim(game) - 45 + 15 * i, 12, 0);
  }
}

void EvilEyePattern(Form1& game) {
  const int X = game.Boss.X;
  const int Y = game.Boss.Y;
  const int S = game.Boss.Step;

  if (S <= 9) {
    // The ring of flashes marks where the orbs will appear.
    for (int i = 0; i <= 7; ++i) game.NewBullet(RingX(X, i), RingY(Y, i), 0, 0, 0);
  } else if (S == 10) {
    // The orbs start circling in step with their places on the ring.
    for (int i = 0; i <= 7; ++i) {
      if (game.TekiCount >= 16) continue;
      MakeTeki(game, 5, CInt(RingX(X, i)), CInt(RingY(Y, i)), 0, S16(10 * i), 200);
    }
  } else if (S == 50 || S == 100 || S == 150 || S == 200) {
    for (int i = 0; i <= 2; ++i) {
      game.NewBullet(X - 70, Y - 120, BossAim(game) - 10 + 10 * i, 12, 0);
      game.NewBullet(X + 70, Y - 120, BossAim(game) - 10 + 10 * i, 12, 0);
    }
    game.NewBullet(X - 60, Y + 30, 0, 8, 1);
    game.NewBullet(X + 60, Y + 30, 0, 8, 1);
  } else if (S == 201) {
    // The release: the orbs dash one a frame, from the highest slot down.
    for (int16_t i = 0; i <= 15; ++i)
      if (game.Teki[i].Kind == 5) game.Teki[i].Timer = S16(80 + i);
  } else if (S >= 281 && S <= 300) {
    Flashes(game, 0, {{X - 8, Y}, {X, Y}, {X + 8, Y}, {X - 85, Y + 80}, {X + 85, Y + 80}});
  } else if (S >= 301 && S <= 349) {
    LaserColumns(game, {{X - 8, Y - 32}, {X, Y - 32}, {X + 8, Y - 32}, {X - 85, Y + 48},
                        {X + 85, Y + 48}});
  }
}

void TentaclesPattern(Form1& game) {
  BossRec& boss = game.Boss;
  const int X = boss.X;
  const int Y = boss.Y;
  const int S = boss.Step;

  if (S <= 99 && S % 10 == 0) {
    // Spray from eight points, four on each side, each side twice.
    for (int i = 0; i <= 3; ++i) {
      const int s = i % 2;
      for (const Point& p : {Point{X - 120 + 240 * s, Y + 40}, Point{X - 100 + 200 * s, Y + 90},
                             Point{X - 80 + 160 * s, Y + 120}, Point{X - 25 + 50 * s, Y + 120}})
        RandomBullet(game, p.x, p.y, 2, 9);
    }
  }
  if (S >= 61 && S <= 79) MouthFlashes(game, X, Y);
  if (S >= 80 && S <= 99) MouthLasers(game, X, Y);
  if (S >= 100 && S <= 300) {
    if (boss.Y < 420) {
      // The drop, faster every frame, until it lands at y 420.
      boss.DY = S16(boss.DY + 1);
      if (boss.Y + boss.DY > 420) {
        boss.Y = 420;
        boss.DY = 0;
      }
    } else if (S % 50 == 0 && game.TekiCount < 15) {
      MakeTeki(game, 10, boss.X, S16(boss.Y - 110), 0, 0, 20);
    }
  }
  if (S >= 301 && S <= 400) {
    // The fall off the bottom of the field; once out, the boss warps back
    // in with the HP it has, and the cycle goes on after the warp-in.
    boss.DY = S16(boss.DY + 1);
    if (boss.Y + boss.DY > 610) {
      boss.Active = kFalse;
      boss.Warp = 64;
      boss.Step = 401;
    }
  }
  if (S >= 421 && S <= 449) {
    for (int i = 0; i <= 4; ++i)
      Flashes(game, 0, {{X - 120 + 8 * i, Y - 120 + 20 * i}, {X + 120 - 8 * i, Y - 120 + 20 * i}});
    MouthFlashes(game, X, Y);
  }
  if (S == 450 || S == 475) {
    for (int k = 0; k <= 4; ++k) {
      game.NewBullet(X - 120 + 8 * k, Y - 88 + 20 * k, 0, 4, 1);
      game.NewBullet(X + 120 - 8 * k, Y - 88 + 20 * k, 0, 4, 1);
    }
  }
  if (S >= 450 && S <= 499) MouthLasers(game, X, Y);
}

void DeathPattern(Form1& game) {
  BossRec& boss = game.Boss;
  const int X = boss.X;
  const int Y = boss.Y;
  const int S = boss.Step;

  if (S <= 19) {
    Flashes(game, 0, {{X - 85, Y + 128}, {X - 40, Y + 110}, {X, Y + 120}, {X + 40, Y + 110},
                      {X + 85, Y + 128}});
  } else if (S <= 44) {
    // The five guns fire a laser column each, left to right, five frames
    // apiece.
    constexpr Point kLaserTops[5] = {{-85, 96}, {-40, 78}, {0, 88}, {40, 78}, {85, 78}};
    const Point& top = kLaserTops[(S - 20) / 5];
    LaserColumns(game, {{X + top.x, Y + top.y}});
  } else if (S == 70) {
    boss.DX = 6;
  } else if (S >= 71 && S <= 220) {
    if (S == 200) {
      // The lunge: 20 moves would bring it 120 pixels above the ship.
      boss.DX = S16((game.Chr.X - X) / 20);
      boss.DY = S16((game.Chr.Y - 120 - Y) / 20);
    } else if (S < 200) {
      // The bob: down and up once every 18 frames.
      boss.DY = CInt(4 * std::sin((S % 18) * 3.1415 / 9));
    }
    // The sway: it turns before it would leave x 100 to 220.
    if (X + boss.DX < 100 || X + boss.DX > 220) boss.DX = S16(-boss.DX);

    if (S % 2 == 0) {
      const int left = 8 + RandomInt(game, 6);
      game.NewBullet(X - 125, Y + 120, 90, left, 0);
      const int right = 8 + RandomInt(game, 6);
      game.NewBullet(X + 125, Y + 120, 90, right, 0);
    }
    if (S % 10 == 0) {
      // The four side guns, each at its own angle 60 to 120.
      struct Gun {
        int x, y, speed;
      };
      for (const Gun& g : {Gun{X - 85, Y + 128, 6}, Gun{X - 40, Y + 110, 4},
                           Gun{X + 40, Y + 110, 4}, Gun{X + 85, Y + 128, 6}}) {
        const int angle = 60 + RandomInt(game, 61);
        game.NewBullet(g.x, g.y, angle, g.speed, 0);
      }
    }
    if (S % 50 == 0) game.NewBullet(X, Y + 120, 90, 8, 1);
  } else if (S == 221) {
    // The return towards the warp-in place.
    boss.DX = S16((155 - X) / 20);
    boss.DY = S16((140 - Y) / 20);
  }
}

}  // namespace kestravo
