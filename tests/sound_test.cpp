// The wave effects and the MIDI music: the files read beside the program,
// the images handed to the machine, and the media command strings sent.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "game_fixture.h"

namespace kestravo::testing {
namespace {

using Bytes = std::vector<uint8_t>;
using ::testing::HasSubstr;

// The headless platform, with a hook run whenever the game stops the
// sounding effect.
class StopHookPlatform : public HeadlessPlatform {
 public:
  // Empty unless a test sets it, so by default this platform stops effects exactly as the headless
  // one does.
  std::function<void()> OnStop;
  void StopWave() override {
    // The base stop runs before the hook, so a hook that reads the game's state sees it as it
    // stood at the moment of the stop.
    HeadlessPlatform::StopWave();
    if (OnStop) OnStop();
  }
};

// Ties each effect's file name to the Form1 member that holds its loaded image and the member
// function that plays it, so the tests can loop over all of them through member pointers.
struct Effect {
  const char* file;
  Bytes Form1::*image;
  void (Form1::*play)();
};

// The order here matters: PlayAll reports plays in this order, and the place lambda in the
// fresh-read test writes its i-th image to the i-th file of this table.
const Effect kEffects[] = {
    {"hit.wav", &Form1::WavHit, &Form1::PlayHitSound},
    {"hit2.wav", &Form1::WavHit2, &Form1::PlayBossDownSound},
    {"hit3.wav", &Form1::WavHit3, &Form1::PlayMissSound},
    {"beam.wav", &Form1::WavBeam, &Form1::PlayBeamSound},
};

// Reads in binary so no byte is translated; a file that cannot be opened gives an empty vector.
Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// The game's loaded image is the file's bytes plus one trailing zero, so an empty file gives the
// one-byte image {0}.
Bytes WithZero(Bytes b) {
  b.push_back(0);
  return b;
}

// Both texts are compared whole against what the game shows in its message boxes.
const char* const kNoFile = "ファイルが指定されていません";
const char* const kUnknownWord = "未知の命令を実行しようとしました。";

class SoundTest : public ::testing::Test {
 protected:
  SoundTest() {
    // The game files are placed, and the program path is pointed at them, before the game object
    // is made.
    PlaceGameFiles(dir.Path());
    sys.SetAppPath(dir.Path().string());
    game = std::make_unique<Form1>(sys);
  }

  // What the game plays for each effect, in the order of kEffects.
  std::vector<Bytes> PlayAll() {
    // Cleared first so only this call's plays come back; with sound off nothing is added and the
    // result is empty.
    sys.WavesPlayed.clear();
    // Calls each play member through its pointer, in kEffects order.
    for (const Effect& e : kEffects) (game.get()->*e.play)();
    return sys.WavesPlayed;
  }

  TempDir dir;
  StopHookPlatform sys;
  std::unique_ptr<Form1> game;
};

using WaveEffectsTest = SoundTest;
using MidiMusicTest = SoundTest;

TEST_F(WaveEffectsTest, EachEffectPlaysTheWholeImageOfItsOwnFile) {
  game->SoundOn = kTrue;
  game->LoadSounds();
  std::vector<Bytes> expected;
  for (const Effect& e : kEffects) {
    expected.push_back(WithZero(ReadBytes(SourceDir() / "data" / e.file)));
    EXPECT_EQ(game.get()->*e.image, expected.back()) << e.file;
  }
  EXPECT_EQ(PlayAll(), expected);
}

TEST_F(WaveEffectsTest, AMissingOrEmptyFileLeavesAnEmptyFileAndOnlyItsEffectSilent) {
  game->SoundOn = kTrue;
  for (const bool missing : {true, false}) {
    for (const Effect& silent : kEffects) {
      SCOPED_TRACE(std::string(silent.file) + (missing ? " missing" : " empty"));
      const fs::path path = dir.Path() / silent.file;
      if (missing) {
        // Each case spoils one file in one of two ways; in both, LoadSounds is expected to leave
        // an empty regular file at that path.
        fs::remove(path);
      } else {
        WriteBytes(path, {});
      }
      game->LoadSounds();
      ASSERT_TRUE(fs::is_regular_file(path));
      EXPECT_EQ(fs::file_size(path), 0u);
      std::vector<Bytes> expected;
      for (const Effect& e : kEffects)
        expected.push_back(&e == &silent ? Bytes{0}
                                         : WithZero(ReadBytes(SourceDir() / "data" / e.file)));
      EXPECT_EQ(PlayAll(), expected);
      // Restores the committed file before the next case, so only one effect is silent at a time.
      fs::copy_file(SourceDir() / "data" / silent.file, path, fs::copy_options::overwrite_existing);
    }
  }
}

TEST_F(WaveEffectsTest, EveryCallStopsTheSoundingEffectThenReadsTheFilesAfresh) {
  // Bytes that a text read would stop at or translate.
  auto contents = [](uint8_t n) {
    std::vector<Bytes> v;
    for (uint8_t i = 0; i < 4; ++i) {
      // The 0 and 0x1A bytes would stop or change a text read; n and i make each file's bytes
      // unique.
      Bytes b{'R', 0, '\r', '\n', 0x1A, n, i};
      // Pads with 3n+i bytes, so the lengths differ too: for n=1 and i=2 the file is 7+5=12 bytes.
      b.resize(b.size() + 3 * n + i, 0x55);
      v.push_back(b);
    }
    return v;
  };
  auto images = [&] {
    std::vector<Bytes> v;
    for (const Effect& e : kEffects) v.push_back(game.get()->*e.image);
    return v;
  };
  auto place = [&](const std::vector<Bytes>& v) {
    for (size_t i = 0; i < v.size(); ++i) WriteBytes(dir.Path() / kEffects[i].file, v[i]);
  };
  auto zeroEnded = [](std::vector<Bytes> v) {
    for (Bytes& b : v) b.push_back(0);
    return v;
  };

  game->SoundOn = kTrue;
  place(contents(1));
  game->LoadSounds();
  EXPECT_EQ(images(), zeroEnded(contents(1)));

  place(contents(2));
  std::vector<Bytes> atStop;
  // The snapshot is taken from inside StopWave, during the second LoadSounds.
  sys.OnStop = [&] { atStop = images(); };
  game->LoadSounds();
  // One stop for each LoadSounds made with sound on: the calls at the first and second load give
  // 2.
  EXPECT_EQ(sys.WaveStops, 2);
  // The images still held at the stop are the first contents, which shows the stop comes before
  // the files are read again.
  EXPECT_EQ(atStop, zeroEnded(contents(1))) << "the images changed before the effect was stopped";
  EXPECT_EQ(images(), zeroEnded(contents(2)));
  EXPECT_EQ(PlayAll(), zeroEnded(contents(2)));
}

TEST_F(WaveEffectsTest, WithSoundOffNothingIsReadStoppedOrPlayed) {
  // Before the first game: the switch is off and nothing is loaded.
  fs::remove(dir.Path() / "hit.wav");
  game->LoadSounds();
  // With sound off, the missing file is not recreated, so LoadSounds did not touch the folder.
  EXPECT_FALSE(fs::exists(dir.Path() / "hit.wav"));
  EXPECT_TRUE(game->WavBeam.empty());
  EXPECT_EQ(sys.WaveStops, 0);
  EXPECT_TRUE(PlayAll().empty());

  // Images loaded, then the switch off again.
  game->SoundOn = kTrue;
  game->LoadSounds();
  // The images stay loaded, yet nothing plays: each play checks the switch when it is called.
  game->SoundOn = kFalse;
  EXPECT_TRUE(PlayAll().empty());
}

TEST_F(WaveEffectsTest, AFileThatCanNeitherBeReadNorCreatedEndsTheProgramNamingIt) {
  struct Case {
    const char* what;
    std::function<fs::path()> arrange;  // returns the file that must be named
    int error;
  };
  // Each arrange returns the path the report must name, with the errno text expected beside it.
  const Case cases[] = {
      {"the program's folder is gone",
       [&] {
         // hit.wav comes first in kEffects, and it is the file this case expects the report to
         // name.
         sys.SetAppPath((dir.Path() / "gone").string());
         return dir.Path() / "gone" / "hit.wav";
       },
       ENOENT},
      {"a folder stands in place of hit3.wav",
       [&] {
         fs::remove(dir.Path() / "hit3.wav");
         fs::create_directory(dir.Path() / "hit3.wav");
         return dir.Path() / "hit3.wav";
       },
       EISDIR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game->SoundOn = kTrue;
    sys.FatalErrors.clear();
    const fs::path named = c.arrange();
    // The failure both throws FatalReport and records exactly one fatal message on the platform.
    EXPECT_THROW(game->LoadSounds(), FatalReport);
    ASSERT_EQ(sys.FatalErrors.size(), 1u);
    EXPECT_THAT(sys.FatalErrors[0], HasSubstr(named.string()));
    EXPECT_THAT(sys.FatalErrors[0], HasSubstr(std::strerror(c.error)));
    // Points the program back at the good folder for the next case.
    sys.SetAppPath(dir.Path().string());
  }
}

TEST_F(MidiMusicTest, WithMusicOffNoOperationSendsOrShowsAnything) {
  // Music starts off.
  ASSERT_EQ(game->MusicOn, 0);
  for (const char* file : {"", "/somewhere/BGM.mid"}) {
    game->MidiFile = file;
    for (const char* word : {"open", "Play", "STOP", "pause", "prev", "close", "rewind", ""})
      game->MidiCommand(word);
    game->StageNo = 1;
    game->StartBGM();
    // With music off, StartBGM leaves MidiFile as it was.
    EXPECT_EQ(game->MidiFile, file);
  }
  // GameQuit still ends the program by throwing ProgramEnded, but sends no command.
  EXPECT_THROW(game->GameQuit(), ProgramEnded);
  EXPECT_TRUE(sys.MciCommands.empty());
  EXPECT_TRUE(sys.MessageBoxes.empty());
}

TEST_F(MidiMusicTest, EachWordSendsItsCommandStringInAnyCase) {
  game->MusicOn = 1;  // any value but 0 counts as on
  // A path with non-ASCII text, a space and quotes; the expected Open command below holds it as it
  // stands between quotes.
  game->MidiFile = "/home/ユーザー/my \"best\" game/BGM.mid";
  const std::string open = "Open \"/home/ユーザー/my \"best\" game/BGM.mid\" alias Midi";
  const std::pair<const char*, std::string> cases[] = {
      {"open", open},
      {"OPEN", open},
      {"play", "Play Midi"},
      {"pLAY", "Play Midi"},
      {"stop", "Stop Midi"},
      {"Stop", "Stop Midi"},
      {"pause", "Pause Midi"},
      {"PAUSE", "Pause Midi"},
      {"prev", "Seek Midi to Start"},
      {"Prev", "Seek Midi to Start"},
      {"close", "Close Midi"},
      {"CLOSE", "Close Midi"},
  };
  // Each word, in any mix of cases, gives exactly one command.
  for (const auto& [word, command] : cases) {
    sys.MciCommands.clear();
    game->MidiCommand(word);
    EXPECT_EQ(sys.MciCommands, std::vector<std::string>{command}) << word;
  }
  EXPECT_TRUE(sys.MessageBoxes.empty());
}

TEST_F(MidiMusicTest, OpenWithoutAFileAndUnknownWordsShowTheirMessageAndSendNothing) {
  game->MusicOn = kTrue;
  // Only whole words match: a leading space, an extra word or an empty string is unknown.
  const std::pair<const char*, const char*> cases[] = {
      {"open", kNoFile},      {"Open", kNoFile},       {"rewind", kUnknownWord},
      {"", kUnknownWord},     {" play", kUnknownWord}, {"play midi", kUnknownWord},
      {"Seek", kUnknownWord},
  };
  for (const auto& [word, text] : cases) {
    sys.MessageBoxes.clear();
    game->MidiCommand(word);
    // Each case shows exactly one box, with the stop icon.
    const std::vector<std::pair<std::string, int>> expected{{text, kMbIconStop}};
    EXPECT_EQ(sys.MessageBoxes, expected) << '"' << word << '"';
  }
  EXPECT_TRUE(sys.MciCommands.empty());
}

TEST_F(MidiMusicTest, StartBGMRestartsTheMusicFromBGMBesideTheProgram) {
  game->MusicOn = kTrue;
  const std::string path = (dir.Path() / "BGM.mid").string();
  // Stage 1 and stage 9 both set MidiFile to BGM.mid in the program folder, then stop, close, open
  // and play.
  for (int16_t stage : {1, 9}) {
    sys.MciCommands.clear();
    game->StageNo = stage;
    game->StartBGM();
    const std::vector<std::string> expected{"Stop Midi", "Close Midi",
                                            "Open \"" + path + "\" alias Midi", "Play Midi"};
    EXPECT_EQ(sys.MciCommands, expected) << "stage " << stage;
    EXPECT_EQ(game->MidiFile, path);
  }
  EXPECT_TRUE(sys.MessageBoxes.empty());
}

TEST_F(MidiMusicTest, StartBGMOutsideStages1To9OpensTheFileItAlreadyHad) {
  game->MusicOn = kTrue;
  game->StageNo = 0;
  game->StartBGM();
  // Stage 0 keeps the empty MidiFile, so the Open is replaced by the no-file message and only
  // three commands are sent.
  EXPECT_EQ(sys.MciCommands, (std::vector<std::string>{"Stop Midi", "Close Midi", "Play Midi"}));
  const std::vector<std::pair<std::string, int>> noFile{{kNoFile, kMbIconStop}};
  EXPECT_EQ(sys.MessageBoxes, noFile);

  sys.MciCommands.clear();
  game->MidiFile = "/earlier/BGM.mid";
  game->StageNo = 10;
  game->StartBGM();
  // Index 2 is the Open command, after Stop and Close.
  EXPECT_EQ(sys.MciCommands[2], "Open \"/earlier/BGM.mid\" alias Midi");
  EXPECT_EQ(game->MidiFile, "/earlier/BGM.mid");
}

TEST_F(MidiMusicTest, GameQuitStopsAndClosesTheMusicBeforeTheProgramEnds) {
  game->MusicOn = kTrue;
  EXPECT_THROW(game->GameQuit(), ProgramEnded);
  // The stop is sent before the close.
  EXPECT_EQ(sys.MciCommands, (std::vector<std::string>{"Stop Midi", "Close Midi"}));
}

}  // namespace
}  // namespace kestravo::testing
