// The readers under test: for each, the files it starts from and how one
// input is judged, in memory and through the program's own file reading.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/headless/headless_platform.h"
#include "shell/form1.h"
#include "tests/hostile/mutate.h"

namespace kestravo::hostile {

// A program folder of its own, with a game on the headless platform.
class Folder {
 public:
  Folder();
  ~Folder();
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  const std::string& Path() const { return path_; }
  // Writes `content` as the file `name` in the folder.
  void Write(const std::string& name, const std::string& content) const;
  // The whole content of the file `name`, or "(none)" when it cannot be read.
  std::string Read(const std::string& name) const;

  HeadlessPlatform Sys;
  std::unique_ptr<Form1> Game;

 private:
  std::string path_;
};

// Judges one input: an empty string, or what is wrong.
using Check = std::function<std::string(const std::string& input)>;

struct Reader {
  std::string Name;
  Dictionary Dict;
  // Makes a well-formed input now and then, when set.
  std::function<std::string(Rng&)> Generate;
  Check InMemory;
  // Through the program's file reading; slower, so run for some inputs only.
  Check OnDisk;
};

// The committed file `name` of the game's data/ or assets/ folder.
std::string SourceFile(const std::string& name);

Reader ScriptReaderUnderTest(Folder& folder);
Reader RecordReaderUnderTest(Folder& folder);
// The sprite sheet PicChr.bmp and the window icon, through the bitmap loader.
Reader SheetReaderUnderTest(Folder& folder);
Reader IconReaderUnderTest(Folder& folder);
// Wave images handed to SDL2_mixer on SDL's dummy audio driver.
Reader WaveReaderUnderTest(Folder& folder);

}  // namespace kestravo::hostile
