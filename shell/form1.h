// The game: one window object whose members are the whole game state and
// whose member functions are the game's procedures. It reaches the machine
// only through the Platform it is given.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/surface.h"
#include "shell/numbers.h"

namespace kestravo {

// Flags are stored as -1 (true) and 0 (false).
constexpr int16_t kTrue = -1;
constexpr int16_t kFalse = 0;

// Windows virtual-key codes the game uses.
enum : int32_t {
  kKeyEnter = 13,
  kKeyEscape = 27,
  kKeySpace = 32,
  kKeyLeft = 37,
  kKeyUp = 38,
  kKeyRight = 39,
  kKeyDown = 40,
  kKeyX = 88,
  kKeyZ = 90,
};

// One entry of a stage script.
struct ScriptRec {
  int16_t Time = 0, Count = 0, Kind = 0;
};

// One enemy.
struct TekiRec {
  int16_t Kind = 0, X = 0, Y = 0, DX = 0, DY = 0, W = 0, H = 0, Timer = 0, Dying = 0, HP = 0,
          Active = 0;
};

// One player shot or one enemy bullet.
struct BulletRec {
  int16_t Kind = 0, X = 0, Y = 0, DX = 0, DY = 0, Age = 0, Dying = 0, Active = 0;
};

// One item.
struct ItemRec {
  int16_t Kind = 0, X = 0, Y = 0, DX = 0, DY = 0, Active = 0;
};

// One background star.
struct StarRec {
  int16_t X = 0, Y = 0, DY = 0, R = 0, Active = 0;
};

// One spark of an explosion.
struct SparkRec {
  int16_t X = 0, Y = 0, DX = 0, DY = 0;
};

// The player ship.
struct ChrRec {
  int16_t X = 0, Y = 0, DX = 0, DY = 0, PowLv = 0, Tension = 0, GrazeTimer = 0, Timer = 0,
          Active = 0;
};

// The tension gauge is full at this value: a new game starts with it full,
// and only a full gauge releases the beam.
constexpr int16_t kTensionFull = 20;

// The ship's states: under control, or exploding after a loss. While it
// flies in, Active is false.
inline bool UnderControl(const ChrRec& c) { return c.Active != kFalse && c.Timer == 0; }
inline bool Exploding(const ChrRec& c) { return c.Active != kFalse && c.Timer != 0; }

// The current boss.
struct BossRec {
  int16_t X = 0, Y = 0, DX = 0, DY = 0, W = 0, H = 0, Step = 0, Warp = 0, HP = 0, Active = 0;
};

class Form1 : public EventSink {
 public:
  explicit Form1(Platform& platform);

  Platform& Sys;

  // --- drawing surfaces ---------------------------------------------------
  Surface Picture1;  // the visible 480 x 480 surface
  Surface PicChr;    // ship, shots, items
  Surface PicTeki;   // enemies, enemy bullets
  Surface PicBoss;   // the four bosses

  // --- shell, timing and keys ---------------------------------------------
  int32_t FrameCount = 0;
  int16_t Phase = 0;
  int16_t LoopExit = 0;
  int16_t WaitSetting = 0;
  std::array<int32_t, 10> KeyHist{};
  int16_t BeamKey = 0;
  int32_t PanelColor = 0;

  // --- game, score and stage ----------------------------------------------
  int16_t StageNo = 0;
  int16_t Lives = 0;
  int64_t Score = 0;
  int32_t HiScore = 0;
  int16_t ScriptPos = 0;
  int16_t WarnTime = 0;
  int16_t TekiCount = 0;
  int16_t ShotCount = 0;
  int16_t BulletCount = 0;
  std::string ItemList;
  int16_t FireHold = 0;

  // --- boss, beam and sound -----------------------------------------------
  std::array<std::string, 5> BossName{};
  int16_t BossHPMax = 0;
  // The boss fight's time limit has fallen (the stage's frame 20000) while
  // the boss was warping in: it acts as soon as the boss fights. Cleared
  // where a stage begins.
  int16_t BossTimeDue = 0;
  int16_t BeamTimer = 0;
  int16_t ComboCount = 0;
  int16_t ComboTimer = 0;
  int16_t SoundOn = 0;
  int16_t MusicOn = 0;
  std::string MidiFile;
  std::vector<uint8_t> WavHit, WavHit2, WavHit3, WavBeam;

  // --- records and tables -------------------------------------------------
  ChrRec Chr;
  BossRec Boss;
  std::array<TekiRec, 16> Teki{};
  std::array<BulletRec, 256> Shot{};
  std::array<BulletRec, 256> Bullet{};
  std::array<ItemRec, 8> Item{};
  std::array<StarRec, 32> Star{};
  std::array<SparkRec, 32> Spark{};
  std::array<SparkRec, 64> BossSpark{};
  std::array<ScriptRec, 256> Script{};

  // The game's random generator and one draw from it, uniform in [0, 1).
  Rng Random;
  double Rnd() { return Random.Next(); }
  // The palette colour of index 1 + the integer part of (a random number x 15).
  int32_t RandomColor();
  // A file beside the program.
  std::string PathBeside(const std::string& name) const;

  // --- start-up, keyboard and frame loop ----------------------------------
  void OnLoad();
  void OnUnload(int16_t& Cancel) override;
  void OnKeyDown(int16_t KeyCode, int16_t Shift) override;
  void KeyLog(int32_t KeyCode);
  void Kof(const int32_t& KeyCode, int16_t& Pressed);
  [[noreturn]] void GameQuit();
  [[noreturn]] void RunGame();
  void MainLoop();
  // One frame's steps, in their order; false when a step ended the loop.
  bool RunFrameSteps();
  // The window and the surfaces, then the sprite sheets: what OnLoad does
  // before it reads the high score and starts the cycle. Tests and tools
  // call them to get a ready game.
  void SetUpWindow();
  void LoadSheets();

  // --- game and stage flow, score, high-score file ------------------------
  void TitleScreen();
  void NewGame();
  void NextStage();
  void GameOver();
  void AddScore(int32_t Points);
  void UpdateHiScore();
  void LoadHiScore();

  // --- text, messages, side panel -----------------------------------------
  void PrintText(float X, const float& Y, const int16_t& Size, int32_t Color,
                 const std::string& Text);
  void PrintText(float X, const float& Y, const int16_t& Size, int32_t Color, double Number);
  void EraseMessage();
  void DrawMessage();
  void DrawPanel();
  void DrawPanelValues();

  // --- sprites ------------------------------------------------------------
  // The two-pass draw (mask with AND, image with OR) and the one-pass erase
  // of a w x h sprite whose top-left corner goes to (x, y) on Picture1.
  void DrawSprite(const Surface& sheet, int x, int y, int w, int h, int imageX, int imageY,
                  int maskX, int maskY);
  void EraseSprite(const Surface& sheet, int x, int y, int w, int h, int maskX, int maskY);
  // Width of an enemy picture of width w centred at x, cut so that it ends
  // at column 319 of the play field.
  static int CutWidth(int x, int w);

  // --- star field ---------------------------------------------------------
  void MoveStars();
  void NewStar(int16_t i);
  void EraseStar(int16_t i);
  void DrawStar(int16_t i);

  // --- player ship ----------------------------------------------------------
  void EraseChr();
  void MoveChr();
  void ChrEntry();
  void DrawChr();
  // A new ship waits below the field for its fly-in.
  void ShipBelowField();

  // --- ship collisions, loss and explosion -------------------------------
  void BulletHitChr(int16_t k);
  void TekiBodyHit(int16_t j);
  void BossBodyHit();
  void ChrMiss();
  void EraseSparks();
  void MoveSparks();
  void DrawSparks();

  // --- player shots -------------------------------------------------------
  void ChrFire();
  void MoveShots();
  void EraseShot(int16_t i);
  void DrawShot(int16_t i);
  void ShotHitTeki(int16_t i);

  // --- enemy bullets and aiming -------------------------------------------
  void NewBullet(double X, double Y, double Angle, double Speed, int16_t Kind);
  void EraseBullets();
  void MoveBullets();
  void DrawBullet(int16_t k);
  void Search_R(int16_t k, int16_t& Angle);
  void Search_DR(int16_t k, int16_t& Angle);

  // --- stage script and spawner -------------------------------------------
  void LoadStage();
  void SetWarnTime();
  void SpawnTeki();

  // --- items ----------------------------------------------------------------
  void DropItem(int16_t TekiNo, int16_t ItemKind);
  void EraseItems();
  void PickItems();
  void MoveItems();
  void DrawItems();

  // --- enemies --------------------------------------------------------------
  void MoveTeki();
  void EraseTeki();
  void DrawTeki(int16_t j);

  // --- bosses ---------------------------------------------------------------
  void EraseBossBurst();
  void MoveBossBurst();
  void EraseBoss();
  void MoveBoss();
  void DrawBoss();
  void DrawBossBurst();
  void ShotsVsBoss();
  void BossTimeUp();
  void BossBurstInit();
  // The boss's hit points have run out: its sound, 5000 points and the
  // start of its explosion.
  void BossDestroyed();
  // The sparks of an explosion fly out from (x, y), each with a random step.
  void ScatterSparks(std::span<SparkRec> sparks, int16_t x, int16_t y);

  // --- tension gauge and beam ---------------------------------------------
  void EraseCombo();
  void EraseBeam();
  void TensionUpdate();
  void DrawBeam();
  void BeamVsTeki();
  void BeamVsBullets();
  void BeamVsBoss();
  void DrawCombo();

  // --- sound and music ----------------------------------------------------
  void LoadSounds();
  void PlayHitSound();
  void PlayBossDownSound();
  void PlayMissSound();
  void PlayBeamSound();
  void MidiCommand(std::string Cmd);
  void StartBGM();
};

}  // namespace kestravo
