// The sprite sheets and the icon through the bitmap loader, and wave images
// through SDL2_mixer: damaged headers above all, since SDL reads the rest.
#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/bmp_loader.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/surface.h"
#include "tests/hostile/readers.h"

namespace kestravo::hostile {

namespace {

// Little-endian numbers a header may hold, good and bad.
std::vector<std::string> HeaderTokens() {
  std::vector<std::string> tokens;
  for (const uint32_t v : {0u, 1u, 2u, 3u, 4u, 8u, 12u, 16u, 32u, 40u, 64u, 124u, 208u, 256u,
                           448u, 1024u, 22050u, 44100u, 30000u, 0x7FFFFFFFu, 0x80000000u,
                           0xFFFFFFFFu, 0xFFFFFF80u}) {
    std::string b(4, '\0');
    for (int i = 0; i < 4; ++i) b[static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
    tokens.push_back(b);
    tokens.push_back(b.substr(0, 2));
  }
  for (const char* word : {"BM", "RIFF", "WAVE", "fmt ", "data", "fact", "LIST"})
    tokens.push_back(word);
  return tokens;
}

// A bitmap reader's report is one of its known forms.
std::string JudgeBitmapReport(const std::string& error) {
  if (error.empty()) return "";
  for (const char* form : {"not a readable bitmap (", "it is ", "its pixels cannot be converted"})
    if (error.rfind(form, 0) == 0) return "";
  return "an unexpected report: " + error;
}

Reader BitmapReader(Folder& folder, const std::string& reader, const std::string& name, int width,
                    int height) {
  Reader r;
  r.Name = reader;
  r.Dict.Seeds = {SourceFile(name)};
  r.Dict.Tokens = HeaderTokens();
  r.Dict.HeaderBytes = 138;  // the file header and the largest info header
  r.Dict.LongestRun = 4096;
  const std::string path = folder.Path() + "/" + name;
  r.OnDisk = [&folder, name, path, width, height](const std::string& input) -> std::string {
    folder.Write(name, input);
    std::string error;
    SDL_Surface* bmp = LoadBitmapSurface(path, width, height, error);
    if (bmp) {
      const bool right = bmp->w == width && bmp->h == height;
      SDL_FreeSurface(bmp);
      if (!right) return "a bitmap of the wrong size was loaded";
      if (!error.empty()) return "loaded, yet reported " + error;
    } else if (error.empty()) {
      return "nothing loaded, and nothing reported";
    }
    const std::string judged = JudgeBitmapReport(error);
    if (!judged.empty()) return judged;
    // The surface the game loads into is left alone by a refused file.
    Surface into(width, height);
    into.Cls();
    const std::string again = LoadBitmapFile(path, into);
    if (again != error) return "a second load reported \"" + again + "\"";
    if (!again.empty())
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
          if (into.Pixel(x, y) != 0) return "a refused file changed the surface";
    return "";
  };
  return r;
}

}  // namespace

Reader SheetReaderUnderTest(Folder& folder) {
  return BitmapReader(folder, "sheet", "PicChr.bmp", 208, 64);
}

Reader IconReaderUnderTest(Folder& folder) {
  return BitmapReader(folder, "icon", "Icon32.bmp", 32, 32);
}

Reader WaveReaderUnderTest(Folder& folder) {
  // One SDL layer for the whole run, on the dummy audio driver.
  static std::unique_ptr<SdlPlatform> sdl;
  if (!sdl) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sdl = std::make_unique<SdlPlatform>();
  }
  Reader r;
  r.Name = "wave";
  r.Dict.Seeds = {SourceFile("hit.wav")};
  r.Dict.Tokens = HeaderTokens();
  r.Dict.HeaderBytes = 44;
  r.Dict.LongestRun = 4096;
  r.OnDisk = [&folder](const std::string& input) -> std::string {
    // The game reads the file whole; the SDL layer decodes what it can.
    folder.Write("hit.wav", input);
    Form1& game = *folder.Game;
    game.SoundOn = kTrue;
    game.LoadSounds();
    std::vector<uint8_t> want(input.begin(), input.end());
    want.push_back(0);
    if (game.WavHit != want) return "the image is not the file and its 0 byte";
    sdl->PlayWave(game.WavHit);
    sdl->StopWave();
    return "";
  };
  return r;
}

}  // namespace kestravo::hostile
