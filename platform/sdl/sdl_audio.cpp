// Sound for the SDL platform: wave effects on one mixer channel, so that a
// new effect cuts off the one still sounding, and media command strings
// ("Open "path" alias Midi", "Play Midi", ...) carried out with the mixer's
// music player. Without an audio device everything stays silent and every
// command fails quietly.
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/sdl_platform.h"

namespace kestravo {

namespace {

constexpr int kMciError = 263;  // what a refused command returns
constexpr size_t kMaxDecoded = 8;  // decoded effects kept at once
constexpr const char* kAlias = "midi";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lower(std::string s) {
  for (char& c : s) c = LowerAscii(c);
  return s;
}

std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && IsBlank(s[a])) ++a;
  while (b > a && IsBlank(s[b - 1])) --b;
  return s.substr(a, b - a);
}

// The words of a command in lower case, split at blanks.
std::vector<std::string> Words(const std::string& s) {
  std::vector<std::string> words;
  std::string word;
  for (char c : s) {
    if (IsBlank(c)) {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += LowerAscii(c);
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// Splits "Open <path> alias <name>" into the path, with the quotes around it
// taken off, and the alias. The path may hold blanks, quotes and any letters:
// it runs up to the last " alias ".
bool ParseOpen(const std::string& command, std::string& path, std::string& alias) {
  const std::string low = Lower(command);
  if (low.size() < 5 || low.compare(0, 4, "open") != 0 || !IsBlank(low[4])) return false;
  size_t at = std::string::npos;
  for (size_t i = low.size(); i-- > 4;) {
    if (IsBlank(low[i]) && low.compare(i + 1, 5, "alias") == 0 && i + 6 < low.size() &&
        IsBlank(low[i + 6])) {
      at = i;
      break;
    }
  }
  if (at == std::string::npos) return false;
  alias = Lower(Trim(command.substr(at + 7)));
  path = Trim(command.substr(4, at - 4));
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
    path = path.substr(1, path.size() - 2);
  return !path.empty() && !alias.empty();
}

// The most memory that decoding one effect may take: minutes of sound, where
// the game's effects last a second or two. A wave's header may claim a
// sample rate of 1 Hz, which the mixer would stretch 44100 times.
constexpr uint64_t kMaxDecodedBytes = 64u << 20;

uint32_t Le16(const uint8_t* p) { return static_cast<uint32_t>(p[0] | p[1] << 8); }
uint32_t Le32(const uint8_t* p) { return Le16(p) | Le16(p + 2) << 16; }

// The image as the mixer may decode it, or nothing. It must be a RIFF WAVE
// file with a format and a data chunk whose decoding, converted to the
// mixer's 44.1 kHz stereo, stays within bounds: anything else would be
// guessed at by the mixer's other decoders and might come out as noise, or
// take gigabytes. A data chunk that claims more bytes than the image holds
// (a file cut short) is given the length it has, since the decoder would set
// aside what the claim says before it reads.
std::vector<uint8_t> DecodableWave(const std::vector<uint8_t>& image) {
  const size_t size = image.size();
  if (size < 12 || size > static_cast<size_t>(INT32_MAX) ||
      std::memcmp(image.data(), "RIFF", 4) != 0 || std::memcmp(image.data() + 8, "WAVE", 4) != 0)
    return {};
  uint32_t channels = 0, rate = 0, bits = 0;
  size_t dataAt = 0;
  uint64_t dataBytes = 0;
  bool haveFormat = false;
  for (size_t at = 12; at + 8 <= size && !(haveFormat && dataAt != 0);) {
    const uint8_t* chunk = image.data() + at;
    const uint64_t length = Le32(chunk + 4);
    const uint64_t present = std::min<uint64_t>(length, size - at - 8);
    if (std::memcmp(chunk, "fmt ", 4) == 0 && present >= 16 && !haveFormat) {
      channels = Le16(chunk + 10);
      rate = Le32(chunk + 12);
      bits = Le16(chunk + 22);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0 && dataAt == 0) {
      dataAt = at;
      dataBytes = present;
    }
    at += 8 + length + (length & 1);
  }
  if (!haveFormat || dataAt == 0 || channels == 0 || rate == 0 || bits == 0) return {};
  // Every sample of every channel becomes at most four bytes per channel of
  // the wider of the two layouts, at the rate stretched to 44.1 kHz.
  const uint64_t frames = dataBytes * 8 / bits / channels + 1;
  const uint64_t stretch = 44100 / rate + 1;
  const uint64_t perFrame = std::max<uint64_t>(channels, 2) * 4;
  if (frames > kMaxDecodedBytes / stretch / perFrame) return {};
  std::vector<uint8_t> wave = image;
  if (Le32(wave.data() + dataAt + 4) > dataBytes) {
    for (int i = 0; i < 4; ++i) wave[dataAt + 4 + i] = static_cast<uint8_t>(dataBytes >> (8 * i));
  }
  return wave;
}

// ALSA reports on standard error when there is no sound card. A missing
// device is no news to the player, so its reports are silenced while the
// device is opened (the library is the one SDL loads, shared in the process).
class QuietAlsa {
 public:
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  QuietAlsa() {
    lib_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (lib_) set_ = reinterpret_cast<int (*)(Handler)>(dlsym(lib_, "snd_lib_error_set_handler"));
    if (set_) set_(&Ignore);
  }
  ~QuietAlsa() {
    if (set_) set_(nullptr);
    if (lib_) dlclose(lib_);
  }
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;

 private:
  static void Ignore(const char*, int, const char*, int, const char*, ...) {}
  void* lib_ = nullptr;
  int (*set_)(Handler) = nullptr;
};

}  // namespace

void SdlPlatform::OpenAudio() {
  // No audio device means a silent game, with no message.
  QuietAlsa quiet;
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
  for (const DecodedWave& w : decoded_) Mix_FreeChunk(w.chunk);
  decoded_.clear();
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
  musicOpen_ = false;
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioUp_ = false;
}

void SdlPlatform::PlayWave(const std::vector<uint8_t>& image) {
  if (!audioUp_) return;
  // One channel: the new effect cuts off the one still sounding, even when
  // the new image turns out not to be playable.
  Mix_HaltChannel(0);
  Mix_Chunk* chunk = nullptr;
  for (const DecodedWave& w : decoded_)
    if (w.image == image) chunk = w.chunk;
  if (!chunk) {
    // The mixer decodes the image into a chunk of its own, so the game's
    // image may change as soon as this returns.
    const std::vector<uint8_t> wave = DecodableWave(image);
    if (wave.empty()) return;
    SDL_RWops* rw = SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size()));
    if (!rw) return;
    chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) return;
    // The game has four effects; images of earlier games are let go in turn.
    // The channel is halted, so no chunk let go is sounding.
    if (decoded_.size() == kMaxDecoded) {
      Mix_FreeChunk(decoded_.front().chunk);
      decoded_.erase(decoded_.begin());
    }
    decoded_.push_back({image, chunk});
  }
  Mix_PlayChannel(0, chunk, 0);
}

void SdlPlatform::StopWave() {
  if (audioUp_) Mix_HaltChannel(0);
}

int SdlPlatform::MciSendString(const std::string& command) {
  if (!audioUp_) return kMciError;

  std::string path, alias;
  if (ParseOpen(command, path, alias)) {
    // The alias is taken until it is closed again.
    if (alias != kAlias || musicOpen_) return kMciError;
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) return kMciError;
    musicOpen_ = true;
    return 0;
  }

  const std::vector<std::string> words = Words(command);
  if (words.size() < 2 || words[1] != kAlias || !musicOpen_) return kMciError;
  const std::string& verb = words[0];
  if (words.size() == 2 && verb == "play") {
    // Play goes on from where stop or pause held the music, and from the
    // start after open, a seek to the start or the end of the piece.
    if (Mix_PlayingMusic() && Mix_PausedMusic()) {
      Mix_ResumeMusic();
      return 0;
    }
    if (Mix_PlayingMusic()) return 0;
    return Mix_PlayMusic(music_, 1) == 0 ? 0 : kMciError;
  }
  if (words.size() == 2 && (verb == "stop" || verb == "pause")) {
    Mix_PauseMusic();
    return 0;
  }
  if (words.size() == 4 && verb == "seek" && words[2] == "to" && words[3] == "start") {
    Mix_HaltMusic();
    return 0;
  }
  if (words.size() == 2 && verb == "close") {
    Mix_FreeMusic(music_);
    music_ = nullptr;
    musicOpen_ = false;
    return 0;
  }
  return kMciError;
}

}  // namespace kestravo
