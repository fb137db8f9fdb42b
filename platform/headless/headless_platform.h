// A platform without a window, for tests and tools: scripted keys, a virtual
// clock, and a record of everything the game asked of the machine.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace kestravo {

class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform();

  // --- what a test sets ---------------------------------------------------
  void SetAppPath(const std::string& path) { appPath_ = path; }
  // A key held down (also counts as pressed since the previous poll).
  void HoldKey(int32_t vk);
  void ReleaseKey(int32_t vk);
  // Pressed and released again before the next poll.
  void TapKey(int32_t vk);
  // A key-down event, delivered to the game at its next yield.
  void QueueKeyDown(int32_t vk) { events_.push_back({Event::KeyDown, vk}); }
  // The closing of the window, delivered at the next yield.
  void QueueClose() { events_.push_back({Event::Close, 0}); }
  // The virtual clock, in microseconds since it started.
  void SetClockMicros(uint64_t us) { nowUs_ = us; }
  uint64_t ClockMicros() const { return nowUs_; }
  // Run at the start of every yield, before the queued events: lets a test
  // script keys frame by frame or stop a loop by throwing.
  std::function<void()> OnYield;
  // Sets the "twips per pixel" the layer reports.
  void SetTwipsPerPixel(int t) { twips_ = t; }

  // --- what a test reads --------------------------------------------------
  std::string Caption;
  std::vector<std::string> Captions;
  std::vector<std::vector<uint8_t>> WavesPlayed;
  int WaveStops = 0;
  std::vector<std::string> MciCommands;
  std::vector<std::pair<std::string, int>> MessageBoxes;
  std::vector<std::string> FatalErrors;
  int Yields = 0;
  int Presents = 0;
  int WindowW = 0, WindowH = 0;
  std::string IconPath;
  Surface* Shown = nullptr;

  // --- Platform -----------------------------------------------------------
  void OpenWindow(int w, int h, Surface& shown) override;
  void SetCaption(const std::string& caption) override;
  void SetIcon(const std::string& path) override { IconPath = path; }
  int TwipsPerPixelX() const override { return twips_; }
  void Present() override;
  void DoEvents() override;
  void SetEventSink(EventSink* sink) override { sink_ = sink; }
  int16_t GetAsyncKeyState(int32_t vk) override;
  uint32_t GetTickCount() override;
  void SleepTick() override;
  std::string AppPath() const override { return appPath_; }
  std::string LoadPicture(const std::string& path, Surface& into) override;
  void MessageBox(const std::string& text, int style) override;
  [[noreturn]] void FatalError(const std::string& text) override;
  [[noreturn]] void EndProgram(int status) override;
  void PlayWave(const std::vector<uint8_t>& image) override;
  void StopWave() override { ++WaveStops; }
  int MciSendString(const std::string& command) override;

 private:
  struct Event {
    enum Type { KeyDown, Close } type;
    int32_t vk;
  };
  std::string appPath_ = ".";
  std::deque<Event> events_;
  std::map<int32_t, bool> down_, pressed_;
  uint64_t nowUs_ = 0;
  int twips_ = 15;
  EventSink* sink_ = nullptr;
};

}  // namespace kestravo
