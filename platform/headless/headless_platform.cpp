/*
 * Stands in for the machine in tests: a script supplies keys and events, time moves only when
 * SleepTick or the test moves it, and each call the game makes is recorded in a public field.
 * Queued events reach the sink in DoEvents, after OnYield has run. FatalError and EndProgram
 * throw, so a test can catch the place where the program would have ended.
 */
#include "platform/headless/headless_platform.h"

#include "platform/bmp_loader.h"
#include "platform/surface.h"

namespace kestravo {

namespace {
constexpr uint64_t kTickUs = 15625;  // the tick counter's step, 15.625 ms
}

HeadlessPlatform::HeadlessPlatform() = default;

void HeadlessPlatform::HoldKey(int32_t vk) {
  down_[vk] = true;
  pressed_[vk] = true;
}

void HeadlessPlatform::ReleaseKey(int32_t vk) { down_[vk] = false; }

void HeadlessPlatform::TapKey(int32_t vk) { pressed_[vk] = true; }

void HeadlessPlatform::OpenWindow(int w, int h, Surface& shown) {
  WindowW = w;
  WindowH = h;
  Shown = &shown;
}

void HeadlessPlatform::SetCaption(const std::string& caption) {
  Caption = caption;
  Captions.push_back(caption);
}

void HeadlessPlatform::Present() {
  if (Shown && Shown->Dirty) {
    Shown->Dirty = false;
    ++Presents;
  }
}

void HeadlessPlatform::DoEvents() {
  ++Yields;
  Present();
  if (OnYield) OnYield();
  // Events are taken off the queue even when no sink is set, so they are dropped rather than kept
  // for later.
  while (!events_.empty()) {
    Event e = events_.front();
    events_.pop_front();
    if (!sink_) continue;
    if (e.type == Event::KeyDown) {
      sink_->OnKeyDown(static_cast<int16_t>(e.vk), 0);
    } else {
      int16_t cancel = 0;
      sink_->OnUnload(cancel);
    }
  }
}

int16_t HeadlessPlatform::GetAsyncKeyState(int32_t vk) {
  int state = 0;
  if (down_[vk]) state |= 0x8000;
  if (pressed_[vk]) state |= 1;
  // Reading clears the pressed bit, so a tap shows once: after TapKey the first poll gives 1 and
  // the next gives 0.
  pressed_[vk] = false;
  return static_cast<int16_t>(state);
}

uint32_t HeadlessPlatform::GetTickCount() {
  // Rounds down to a whole step: at 40000 us, 2 steps make 31250 us, reported as 31 ms.
  const uint64_t steps = nowUs_ / kTickUs;
  return static_cast<uint32_t>(steps * kTickUs / 1000);
}

// Moves to the next step boundary, from 40000 to 46875; from a boundary it moves a full step.
void HeadlessPlatform::SleepTick() { nowUs_ = (nowUs_ / kTickUs + 1) * kTickUs; }

std::string HeadlessPlatform::LoadPicture(const std::string& path, Surface& into) {
  return LoadBitmapFile(path, into);
}

void HeadlessPlatform::MessageBox(const std::string& text, int style) {
  MessageBoxes.emplace_back(text, style);
}

void HeadlessPlatform::FatalError(const std::string& text) {
  FatalErrors.push_back(text);
  throw FatalReport(text);
}

void HeadlessPlatform::EndProgram(int status) { throw ProgramEnded(status); }

void HeadlessPlatform::PlayWave(const std::vector<uint8_t>& image) { WavesPlayed.push_back(image); }

int HeadlessPlatform::MciSendString(const std::string& command) {
  MciCommands.push_back(command);
  return 0;
}

}  // namespace kestravo
