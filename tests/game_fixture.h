// A game on the headless platform, in a temporary program folder that holds
// the sprite sheets, stage scripts and wave files.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/headless/headless_platform.h"
#include "shell/form1.h"

namespace kestravo::testing {

namespace fs = std::filesystem;

// A fresh temporary folder, removed again at the end.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "kestravo-XXXXXX").string();
    path_ = mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

inline fs::path SourceDir() { return fs::path(KESTRAVO_SOURCE_DIR); }

// Copies the stage scripts and wave files of the game into `dir`, and links
// its sprite sheets there.
inline void PlaceGameFiles(const fs::path& dir) {
  fs::create_directory_symlink(SourceDir() / "assets", dir / "assets");
  for (const auto& e : fs::directory_iterator(SourceDir() / "data"))
    fs::copy_file(e.path(), dir / e.path().filename(), fs::copy_options::overwrite_existing);
}

// A game with its window set up and its sheets loaded, in a program folder
// of its own.
struct GameSession {
  GameSession() {
    PlaceGameFiles(dir.Path());
    sys.SetAppPath(dir.Path().string());
    game = std::make_unique<Form1>(sys);
    game->SetUpWindow();
    game->LoadSheets();
  }

  TempDir dir;
  HeadlessPlatform sys;
  std::unique_ptr<Form1> game;
};

class GameTest : public ::testing::Test, protected GameSession {
 protected:
  // The pixel of Picture1 at (x, y) as a game colour (red + 256 green + ...).
  int32_t At(int x, int y) const { return FromNative(game->Picture1.Pixel(x, y)); }

  // Pixels of Picture1 that are not black in the box (x0, y0)-(x1, y1), clipped.
  int Lit(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = std::max(y0, 0); y <= std::min(y1, 479); ++y)
      for (int x = std::max(x0, 0); x <= std::min(x1, 479); ++x) n += At(x, y) != 0;
    return n;
  }
  int LitAll() const { return Lit(0, 0, 479, 479); }

  // A live enemy bullet in slot k, standing still, already drawn once.
  BulletRec& PutBullet(int k, int x, int y) {
    BulletRec& b = game->Bullet[k];
    b = BulletRec{};
    b.X = static_cast<int16_t>(x);
    b.Y = static_cast<int16_t>(y);
    b.Age = 1;
    b.Active = kTrue;
    game->BulletCount = game->BulletCount + 1;
    return b;
  }
};

}  // namespace kestravo::testing
