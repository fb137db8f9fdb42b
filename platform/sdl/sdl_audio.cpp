// Sound for the SDL platform: wave effects on one mixer channel, so that a
// new effect cuts off the one still sounding, and media command strings
// carried out with the mixer's music player.
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/sdl/sdl_platform.h"

namespace kestravo {

namespace {

constexpr int kMciError = 263;  // the value a refused command returns

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t");
  size_t b = s.find_last_not_of(" \t");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

}  // namespace

void SdlPlatform::OpenAudio() {
  // No audio device means a silent game, with no message.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(1);
  audioUp_ = true;
}

void SdlPlatform::CloseAudio() {
  if (!audioUp_) return;
  Mix_HaltChannel(-1);
  if (chunk_) Mix_FreeChunk(chunk_);
  chunk_ = nullptr;
  if (music_) {
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
  }
  music_ = nullptr;
  musicOpen_ = false;
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioUp_ = false;
}

void SdlPlatform::PlayWave(const std::vector<uint8_t>& image) {
  if (!audioUp_) return;
  // The mixer decodes the image into a chunk of its own, so the game's
  // image may change as soon as this returns.
  Mix_HaltChannel(0);
  if (chunk_) Mix_FreeChunk(chunk_);
  chunk_ = nullptr;
  if (image.empty()) return;
  SDL_RWops* rw = SDL_RWFromConstMem(image.data(), static_cast<int>(image.size()));
  if (!rw) return;
  chunk_ = Mix_LoadWAV_RW(rw, 1);
  if (chunk_) Mix_PlayChannel(0, chunk_, 0);
}

void SdlPlatform::StopWave() {
  if (audioUp_) Mix_HaltChannel(0);
}

int SdlPlatform::MciSendString(const std::string& command) {
  if (!audioUp_) return kMciError;
  const std::string cmd = Trim(command);
  const std::string low = Lower(cmd);
  if (low.rfind("open ", 0) == 0) {
    // Open "path" alias Midi: the path may hold blanks, quotes and any
    // letters, so it runs from the first quote to the last one before the
    // alias.
    const size_t a = cmd.find('"');
    const size_t b = low.rfind("\" alias ");
    if (a == std::string::npos || b == std::string::npos || b <= a) return kMciError;
    if (Lower(Trim(cmd.substr(b + 8))) != "midi" || musicOpen_) return kMciError;
    const std::string path = cmd.substr(a + 1, b - a - 1);
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) return kMciError;
    musicOpen_ = true;
    return 0;
  }
  if (!musicOpen_) return kMciError;
  if (low == "play midi") return Mix_PlayMusic(music_, 1) == 0 ? 0 : kMciError;
  if (low == "stop midi") {
    Mix_HaltMusic();
    return 0;
  }
  if (low == "pause midi") {
    Mix_PauseMusic();
    return 0;
  }
  if (low == "seek midi to start") {
    Mix_HaltMusic();
    return 0;
  }
  if (low == "close midi") {
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
    musicOpen_ = false;
    return 0;
  }
  return kMciError;
}

}  // namespace kestravo
