// A small deterministic autopilot for whole games on the headless platform,
// shared by the whole-game test and the benchmarks.
#pragma once

#include "platform/headless/headless_platform.h"
#include "shell/form1.h"

namespace kestravo {

// The keys for the coming frame: fire held, the beam released as soon as
// the gauge is full, and a steer towards a target: under the first item on
// the field, else beside the boss (out of reach of its body, within reach of
// the shots), else under the lowest enemy above the ship, else the middle of
// the field; always at a cruising height near the bottom.
inline void SteerShip(const Form1& g, HeadlessPlatform& sys) {
  sys.HoldKey(kKeyZ);
  if (g.Chr.Tension == 20) sys.TapKey(kKeyX);
  int targetX = 160;
  const int targetY = 400;
  if (!g.ItemList.empty()) {
    targetX = g.Item[static_cast<size_t>(g.ItemList[0] - '0')].X;
  } else if (g.Phase == 2 && g.Boss.Warp == 0) {
    targetX = g.Boss.X + (g.Boss.X < 160 ? 90 : -90);
  } else {
    int lowest = -10000;
    for (const TekiRec& t : g.Teki) {
      if (t.Active == kFalse || t.Dying != 0 || t.Y >= g.Chr.Y || t.X < 0 || t.X > 319) continue;
      if (t.Y > lowest) {
        lowest = t.Y;
        targetX = t.X;
      }
    }
  }
  for (int32_t k : {kKeyLeft, kKeyRight, kKeyUp, kKeyDown}) sys.ReleaseKey(k);
  if (targetX < g.Chr.X - 4) sys.HoldKey(kKeyLeft);
  if (targetX > g.Chr.X + 4) sys.HoldKey(kKeyRight);
  if (targetY < g.Chr.Y - 4) sys.HoldKey(kKeyUp);
  if (targetY > g.Chr.Y + 4) sys.HoldKey(kKeyDown);
}

// A lost ship is given back, so the autopilot's game runs to its end.
inline void KeepShipsInPlay(Form1& g) {
  if (g.Lives < 2) g.Lives = 2;
}

}  // namespace kestravo
