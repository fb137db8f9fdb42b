// Start-up, the keyboard, the frame loop and the end of the program.
#include <array>
#include <cstdlib>
#include <memory>

#include "platform/font.h"
#include "shell/form1.h"

namespace kestravo {

namespace {

// The text face, looked up once per process.
std::shared_ptr<Font> GameFont(Platform& sys) {
  // The pointer is kept across calls; any call that finds it still empty tries the load again.
  static std::shared_ptr<Font> font;
  if (!font) {
    try {
      font = Font::Load("IPAPGothic", "fonts-ipafont-gothic");
    } catch (const FontError& e) {
      sys.FatalError(e.what());
    }
  }
  return font;
}

}  // namespace

Form1::Form1(Platform& platform) : Sys(platform) {}

// Rnd() * 15 floors to 0..14, so the palette index is 1..15 and never 0; for example, 0.999 gives
// 14, which becomes 15.
int32_t Form1::RandomColor() { return QBColor(1 + static_cast<int>(IntPart(Rnd() * 15))); }

std::string Form1::PathBeside(const std::string& name) const { return Sys.AppPath() + "/" + name; }

void Form1::SetUpWindow() {
  // The visible surface, black, and the three hidden sprite surfaces.
  Picture1.Resize(480, 480);
  Picture1.SetFont(GameFont(Sys));
  PicChr.Resize(224, 64);
  PicTeki.Resize(448, 128);
  PicBoss.Resize(1024, 512);
  Sys.SetEventSink(this);
  Sys.OpenWindow(480, 480, Picture1);
  Sys.SetCaption("KESTRAVO");
  Sys.SetIcon(PathBeside("assets/Icon32.bmp"));
}

void Form1::LoadSheets() {
  // The sprite sheets; a sheet that is missing or malformed ends the program.
  struct Sheet {
    Surface* into;
    const char* file;
    int w, h;
  };
  const Sheet sheets[] = {{&PicChr, "PicChr.bmp", 208, 64},
                          {&PicTeki, "PicTeki.bmp", 448, 128},
                          {&PicBoss, "PicBoss.bmp", 1024, 512}};
  for (const Sheet& s : sheets) {
    const std::string path = PathBeside(std::string("assets/") + s.file);
    // Each sheet is loaded into a temporary surface of its own size, then copied to the top-left
    // corner of the hidden surface that SetUpWindow sized.
    Surface bitmap(s.w, s.h);
    std::string error = Sys.LoadPicture(path, bitmap);
    if (!error.empty()) Sys.FatalError("cannot load the sprite sheet " + path + ": " + error);
    Surface::BitBlt(*s.into, 0, 0, s.w, s.h, bitmap, 0, 0, Rop::SrcCopy);
  }
}

void Form1::OnLoad() {
  // The window and the surfaces must exist before the sheets are copied into them; RunGame never
  // returns.
  SetUpWindow();
  LoadSheets();
  LoadHiScore();
  RunGame();
}

void Form1::OnUnload(int16_t& Cancel) {
  (void)Cancel;
  GameQuit();
}

void Form1::OnKeyDown(int16_t KeyCode, int16_t Shift) {
  (void)Shift;
  KeyLog(static_cast<int32_t>(KeyCode));
}

void Form1::KeyLog(int32_t KeyCode) {
  // Codes outside 13..121 are dropped; the history shifts left, losing the oldest entry, and
  // KeyHist[9] always holds the newest key.
  if (KeyCode < 13 || KeyCode > 121) return;
  for (int i = 0; i <= 8; ++i) KeyHist[i] = KeyHist[i + 1];
  KeyHist[9] = KeyCode;
}

void Form1::Kof(const int32_t& KeyCode, int16_t& Pressed) {
  Pressed = kFalse;
  // Any non-zero reading counts as pressed.
  if (Sys.GetAsyncKeyState(KeyCode) != 0) Pressed = kTrue;
}

void Form1::GameQuit() {
  MidiCommand("stop");
  MidiCommand("close");
  Sys.EndProgram(0);
  std::abort();  // not reached: ending the program does not return
}

void Form1::RunGame() {
  for (;;) {
    TitleScreen();
    NewGame();
    do {
      MainLoop();
    } while (LoopExit == 1);
  }
}

bool Form1::RunFrameSteps() {
  using Step = void (Form1::*)();
  static const std::array<Step, 40> kSteps = {
      &Form1::MoveStars,     &Form1::EraseBossBurst,  &Form1::MoveBossBurst,
      &Form1::EraseBoss,     &Form1::MoveBoss,        &Form1::DrawBoss,
      &Form1::DrawBossBurst, &Form1::EraseTeki,       &Form1::SpawnTeki,
      &Form1::MoveTeki,      &Form1::EraseCombo,      &Form1::EraseBeam,
      &Form1::TensionUpdate, &Form1::EraseChr,        &Form1::MoveChr,
      &Form1::ChrEntry,      &Form1::DrawChr,         &Form1::DrawBeam,
      &Form1::EraseSparks,   &Form1::MoveSparks,      &Form1::DrawSparks,
      &Form1::ChrFire,       &Form1::MoveShots,       &Form1::EraseBullets,
      &Form1::MoveBullets,   &Form1::EraseItems,      &Form1::PickItems,
      &Form1::MoveItems,     &Form1::DrawItems,       &Form1::ShotsVsBoss,
      &Form1::BeamVsTeki,    &Form1::BeamVsBullets,   &Form1::BeamVsBoss,
      &Form1::BossBodyHit,   &Form1::BossTimeUp,      &Form1::DrawPanel,
      &Form1::DrawPanelValues, &Form1::DrawCombo,     &Form1::EraseMessage,
      &Form1::DrawMessage};
  bool bossFight = false;
  // The 40 steps run in this fixed order, and later steps rely on what earlier ones moved and
  // drew.
  for (int i = 0; i < 40; ++i) {
    // The boss's six steps run only during a boss fight, tested once.
    if (i == 1) bossFight = Phase == 2;
    if (i >= 1 && i <= 6 && !bossFight) continue;
    (this->*kSteps[i])();
    // A step that sets LoopExit ends the frame at once, and the later steps do not run.
    if (LoopExit != 0) return false;
  }
  return true;
}

void Form1::MainLoop() {
  // RunGame runs MainLoop again while LoopExit is 1; any other non-zero value goes back to the
  // title.
  LoopExit = 0;
  bool Paused = false;
  for (;;) {
    Sys.DoEvents();
    uint32_t FrameStart = 0;
    for (;;) {
      Sys.DoEvents();
      // FrameStart is read on each pass, so time spent paused never counts towards the frame.
      FrameStart = Sys.GetTickCount();
      // Only bit 0 of the reading is tested.
      if (Sys.GetAsyncKeyState(kKeyEscape) & 1) {
        Paused = !Paused;
        Sys.SetCaption(Paused ? "KESTRAVO -Pause" : "KESTRAVO");
      }
      if (!Paused) break;
      Sys.SleepTick();  // paused: only window events, and no busy loop
    }
    if (!RunFrameSteps()) return;
    // Capped at 60000.
    if (FrameCount < 60000) FrameCount = FrameCount + 1;
    // The beam key is sampled after the steps, so TensionUpdate reads it in the next frame.
    Kof(kKeyX, BeamKey);
    // What the frame drew goes on screen now, then the frame's time runs out.
    Sys.Present();
    // A frame ends once more than WaitSetting × 10 ms have passed since FrameStart; setting 3
    // waits until 31 ms. The unsigned difference stays correct when the tick count wraps.
    const uint32_t period = static_cast<uint32_t>(WaitSetting) * 10u;
    while (static_cast<uint32_t>(Sys.GetTickCount() - FrameStart) <= period) Sys.SleepTick();
  }
}

}  // namespace kestravo
