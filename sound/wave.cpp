// Wave effects, read from files and played from memory.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/input_file.h"
#include "shell/form1.h"

namespace kestravo {

namespace {

// No effect of the game comes near this; a larger file is taken for no wave.
constexpr uint64_t kMaxWaveBytes = 64u << 20;

// Reads a wave file whole and returns its bytes followed by one 0 byte. A
// missing file is created empty, so its image is the single 0 byte and its
// effect stays silent; so does a file too large to be an effect, which is
// left unread. A file that can be neither opened nor created, or that cannot
// be read, ends the program with a report naming it.
std::vector<uint8_t> ReadWaveImage(Platform& sys, const std::string& path) {
  std::vector<uint8_t> image;
  const InputFile file(path);
  if (!file) {
    if (file.OpenError() != ENOENT) {
      sys.FatalError(std::string(file.OpenError() != 0 ? "cannot open" : "cannot read") +
                     " the wave file " + path + ": " + file.Fault());
    }
    // Appending creates the file without ever emptying one that has just
    // appeared.
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) {
      const int createError = errno;
      sys.FatalError("cannot create the wave file " + path + ": " + std::strerror(createError));
    }
    std::fclose(f);
    image.push_back(0);
    return image;
  }
  if (file.Size() > kMaxWaveBytes) {
    image.push_back(0);
    return image;
  }
  image.reserve(file.Size() + 1);
  uint8_t buffer[16384];
  // The file may grow while it is read: no more than the limit is taken.
  while (image.size() <= kMaxWaveBytes) {
    const size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
    image.insert(image.end(), buffer, buffer + got);
    if (got < sizeof buffer) break;
  }
  if (std::ferror(file.get())) {
    const int error = errno;
    sys.FatalError("cannot read the wave file " + path + ": " + std::strerror(error));
  }
  if (image.size() > kMaxWaveBytes) image.clear();
  image.push_back(0);
  return image;
}

// Starts an effect from its image while the effects are on. The platform
// ignores every failure: an image that is no playable wave plays nothing.
void PlayImage(Form1& game, const std::vector<uint8_t>& image) {
  if (game.SoundOn == kFalse) return;
  game.Sys.PlayWave(image);
}

}  // namespace

void Form1::LoadSounds() {
  if (SoundOn == kFalse) return;
  // The effect of the previous game may still be sounding from an image that
  // is about to be replaced: stop it first.
  Sys.StopWave();
  WavHit = ReadWaveImage(Sys, PathBeside("hit.wav"));
  WavHit2 = ReadWaveImage(Sys, PathBeside("hit2.wav"));
  WavHit3 = ReadWaveImage(Sys, PathBeside("hit3.wav"));
  WavBeam = ReadWaveImage(Sys, PathBeside("beam.wav"));
}

void Form1::PlayHitSound() { PlayImage(*this, WavHit); }

void Form1::PlayBossDownSound() { PlayImage(*this, WavHit2); }

void Form1::PlayMissSound() { PlayImage(*this, WavHit3); }

void Form1::PlayBeamSound() { PlayImage(*this, WavBeam); }

}  // namespace kestravo
