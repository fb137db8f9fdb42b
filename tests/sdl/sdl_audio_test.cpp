// The SDL layer's sound: wave effects on one mixer channel, and the game's
// music commands carried out by SDL2_mixer's music player. Runs on SDL's
// dummy audio driver, so no sound card is needed.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "platform/sdl/sdl_platform.h"
#include "shell/form1.h"

namespace kestravo {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A one-track MIDI file: a piano note held for a few seconds.
void WriteMidi(const fs::path& p) {
  const uint8_t track[] = {0x00, 0xC0, 0x00,                    // piano
                           0x00, 0x90, 0x3C, 0x64,              // note on
                           0x8F, 0x00, 0x80, 0x3C, 0x40,        // ~4 s later: off
                           0x00, 0xFF, 0x2F, 0x00};             // end of track
  std::ofstream out(p, std::ios::binary);
  const uint8_t head[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
                          'M', 'T', 'r', 'k', 0, 0, 0, sizeof track};
  out.write(reinterpret_cast<const char*>(head), sizeof head);
  out.write(reinterpret_cast<const char*>(track), sizeof track);
}

class SdlAudioTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sdl = new SdlPlatform();
  }
  static void TearDownTestSuite() {
    delete sdl;
    sdl = nullptr;
  }
  static inline SdlPlatform* sdl = nullptr;
};

TEST_F(SdlAudioTest, ANewEffectCutsOffTheOldOneAndNonWavesPlayNothing) {
  const fs::path data = fs::path(KESTRAVO_SOURCE_DIR) / "data";
  auto hit2 = ReadFile(data / "hit2.wav");
  auto hit = ReadFile(data / "hit.wav");
  ASSERT_FALSE(hit2.empty());
  hit2.push_back(0);  // the game keeps one byte 0 after each image
  sdl->PlayWave(hit2);
  EXPECT_EQ(Mix_Playing(-1), 1);
  hit.push_back(0);
  sdl->PlayWave(hit);
  EXPECT_EQ(Mix_Playing(-1), 1);  // one channel: the long blast was cut off
  for (const std::vector<uint8_t>& bad :
       {std::vector<uint8_t>{0}, std::vector<uint8_t>{}, std::vector<uint8_t>(100, 0x55),
        std::vector<uint8_t>{'R', 'I', 'F', 'F', 1, 0, 0, 0, 'W', 'A', 'V', 'E'}}) {
    sdl->PlayWave(bad);
    EXPECT_EQ(Mix_Playing(-1), 0);
  }
  sdl->PlayWave(hit);
  sdl->StopWave();
  EXPECT_EQ(Mix_Playing(-1), 0);
}

void Put(std::vector<uint8_t>& b, size_t at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

TEST_F(SdlAudioTest, DamagedWavesPlayNothingOrWhatTheyHoldAndNeverTakeGigabytes) {
  const std::vector<uint8_t> good = ReadFile(fs::path(KESTRAVO_SOURCE_DIR) / "data" / "hit.wav");
  ASSERT_GT(good.size(), 44u);
  // The canonical header: "fmt " at 12, its channels at 22, rate at 24, bits
  // at 34, "data" at 36 and its length at 40.
  const struct {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> spoil;
    bool silent;  // refused before decoding
  } cases[] = {
      {"a rate of 1 Hz, stretched 44100 times", [](auto& b) { Put(b, 24, 1, 4); }, true},
      {"a rate of 0", [](auto& b) { Put(b, 24, 0, 4); }, true},
      {"no channels", [](auto& b) { Put(b, 22, 0, 2); }, true},
      {"0 bits a sample", [](auto& b) { Put(b, 34, 0, 2); }, true},
      {"a format chunk that runs past the end", [](auto& b) { Put(b, 16, 0xFFFFFFF0u, 4); },
       true},
      {"no data chunk", [](auto& b) { b.resize(44); }, true},
      {"a data chunk far longer than the file", [](auto& b) { Put(b, 40, 0xFFFFFFFFu, 4); },
       false},
      {"cut in half", [](auto& b) { b.resize(b.size() / 2); }, false},
      {"cut inside the format chunk", [](auto& b) { b.resize(30); }, true},
      {"compressed as ADPCM", [](auto& b) { Put(b, 20, 2, 2); }, false},
      {"an extensible format without its extension", [](auto& b) { Put(b, 20, 0xFFFE, 2); },
       false},
      {"65535 channels", [](auto& b) { Put(b, 22, 0xFFFF, 2); }, false},
      {"a rate of 4 GHz", [](auto& b) { Put(b, 24, 0xFFFFFFFFu, 4); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> b = good;
    c.spoil(b);
    b.push_back(0);
    sdl->PlayWave(b);
    if (c.silent) {
      EXPECT_EQ(Mix_Playing(-1), 0);
    }
  }
  // Every byte of the header spoilt in turn.
  for (size_t at = 0; at < 44; ++at) {
    for (const uint8_t v : {uint8_t{0x00}, uint8_t{0xFF}, static_cast<uint8_t>(good[at] ^ 1)}) {
      std::vector<uint8_t> b = good;
      b[at] = v;
      sdl->PlayWave(b);
    }
  }
  sdl->StopWave();
}

TEST_F(SdlAudioTest, MusicCommandsReachTheMusicPlayer) {
  // A program folder whose path holds blanks, quotes and non-ASCII letters.
  const fs::path folder = fs::temp_directory_path() / "kestravo \"musik\" ü 音楽";
  fs::create_directories(folder);
  WriteMidi(folder / "BGM.mid");
  const std::string open = "Open \"" + (folder / "BGM.mid").string() + "\" alias Midi";
  if (sdl->MciSendString(open) != 0) {
    fs::remove_all(folder);
    GTEST_SKIP() << "SDL2_mixer has no MIDI synthesiser here: " << Mix_GetError();
  }
  EXPECT_NE(sdl->MciSendString(open), 0);  // the alias is in use
  sdl->MciSendString("Close Midi");

  // The game's own words, with music switched on.
  Form1 game(*sdl);
  game.MusicOn = kTrue;
  game.MidiFile = (folder / "BGM.mid").string();
  game.MidiCommand("open");
  game.MidiCommand("PLAY");
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_PausedMusic(), 0);
  game.MidiCommand("Pause");
  EXPECT_EQ(Mix_PausedMusic(), 1);
  game.MidiCommand("play");
  EXPECT_EQ(Mix_PausedMusic(), 0);
  game.MidiCommand("stop");
  EXPECT_EQ(Mix_PausedMusic(), 1);
  game.MidiCommand("prev");
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  game.MidiCommand("close");
  EXPECT_NE(sdl->MciSendString("Play Midi"), 0);  // a closed device refuses
  fs::remove_all(folder);
}

TEST_F(SdlAudioTest, CommandsForAMissingFileOrAClosedDeviceFailQuietly) {
  EXPECT_NE(sdl->MciSendString("Open \"/nonexistent/BGM.mid\" alias Midi"), 0);
  for (const char* cmd : {"Play Midi", "Stop Midi", "Pause Midi", "Seek Midi to Start",
                          "Close Midi", "Open BGM.mid", ""})
    EXPECT_NE(sdl->MciSendString(cmd), 0) << cmd;
}

}  // namespace
}  // namespace kestravo
