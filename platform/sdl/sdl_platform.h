// The real platform: an SDL window, keyboard, clock and sound.
#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace kestravo {

class SdlPlatform : public Platform {
 public:
  SdlPlatform();
  ~SdlPlatform() override;

  void OpenWindow(int w, int h, Surface& shown) override;
  void SetCaption(const std::string& caption) override;
  void SetIcon(const std::string& path) override;
  int TwipsPerPixelX() const override { return 15; }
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
  void StopWave() override;
  int MciSendString(const std::string& command) override;

  // Milliseconds since start-up, before the tick counter's rounding.
  double Milliseconds() const;

 private:
  void OpenAudio();
  void CloseAudio();
  void Shutdown();

  SDL_Window* window_ = nullptr;
  Surface* shown_ = nullptr;
  EventSink* sink_ = nullptr;
  std::string appPath_;
  std::map<int32_t, bool> down_, pressed_;
  Uint64 start_ = 0, freq_ = 1;
  bool videoUp_ = false;
  bool audioUp_ = false;
  // Effects already decoded, with the image each came from, so that an
  // effect heard again is not decoded and resampled again.
  struct DecodedWave {
    std::vector<uint8_t> image;
    Mix_Chunk* chunk;
  };
  std::vector<DecodedWave> decoded_;
  Mix_Music* music_ = nullptr;
  bool musicOpen_ = false;
};

// The Windows virtual-key code of an SDL key, 0 when it has none.
int32_t VirtualKey(const SDL_Keysym& key);

}  // namespace kestravo
