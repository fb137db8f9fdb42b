// Whatever stands beside the program in the place of a file it reads (a
// folder, a pipe, a device, a symbolic link that loops, a file it may not
// read, a huge one): every reader ends the program with a report naming the
// file, or takes its fallback, and none of them blocks or reads without end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "field/script.h"
#include "game_fixture.h"
#include "platform/bmp_loader.h"
#include "shell/record.h"

namespace kestravo::testing {
namespace {

using ::testing::HasSubstr;

// The things that can stand where a reader expects its file. Missing leaves nothing there and
// Empty leaves a zero-length file; the cases table lists all eight.
enum class Kind { Missing, Folder, Loop, Pipe, Device, Huge, Empty, Unreadable };

// Gives the words SCOPED_TRACE shows for a kind, so a failing expectation tells which thing stood
// in the file's place.
const char* Name(Kind k) {
  switch (k) {
    case Kind::Missing: return "missing";
    case Kind::Folder: return "a folder";
    case Kind::Loop: return "a symbolic link to itself";
    case Kind::Pipe: return "a pipe";
    case Kind::Device: return "a link to /dev/zero";
    case Kind::Huge: return "2 GB of zero bytes";
    case Kind::Empty: return "empty";
    case Kind::Unreadable: return "not readable";
  }
  // Only a value outside the listed enumerators reaches this line; it keeps the function returning
  // text in every case.
  return "";
}

// Puts a thing of the given kind at `p` in place of the file.
void Place(Kind k, const fs::path& p) {
  // The path is cleared first, including a folder with content or a symbolic link (remove_all
  // removes the link, not its target), so each kind starts from nothing; for Missing this is all
  // that happens.
  fs::remove_all(p);
  switch (k) {
    case Kind::Missing: break;
    case Kind::Folder:
      fs::create_directory(p);
      std::ofstream(p / "inside") << "1";
      break;
    // The link's target is its own file name, which resolves relative to its folder, so opening
    // the path leads back to itself and fails with ELOOP.
    case Kind::Loop: fs::create_symlink(p.filename(), p); break;
    // mkfifo makes a named pipe with no writer, and under POSIX opening it for reading waits for a
    // writer, so a reader that simply opened it would hang instead of giving the expected "not a
    // regular file" report. On failure, ASSERT_EQ returns from Place only.
    case Kind::Pipe: ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0) << std::strerror(errno); break;
    // Reading /dev/zero never reaches end of file, so a reader that read until the end would not
    // stop.
    case Kind::Device: fs::create_symlink("/dev/zero", p); break;
    case Kind::Huge:
      std::ofstream(p).close();
      // uintmax_t keeps the shift from overflowing int: 2 << 30 is 2147483648 bytes, one more than
      // INT_MAX, and the file reads back as zero bytes.
      fs::resize_file(p, uintmax_t{2} << 30);  // sparse: nothing is written
      break;
    case Kind::Empty: std::ofstream(p).close(); break;
    case Kind::Unreadable:
      std::ofstream(p) << "30,5,0\n";
      // Only the owner's write bit remains, so the owner cannot read the file; the superuser still
      // can, which is why the loop skips this kind when geteuid is 0.
      fs::permissions(p, fs::perms::owner_write);
      break;
  }
}

// Runs each of the game's readers against one spoilt path at a time, inside the fixture's folder,
// and compares what happens with the expected phrases.
class HostileFileTest : public GameTest {
 protected:
  HostileFileTest() {
    // The sheets are copied, so that one of them can be spoilt.
    fs::remove(dir.Path() / "assets");
    // Every file of the source assets is copied in, so renaming or spoiling one later touches only
    // this folder's copy and never the shared source tree.
    fs::create_directory(dir.Path() / "assets");
    for (const auto& e : fs::directory_iterator(SourceDir() / "assets"))
      fs::copy_file(e.path(), dir.Path() / "assets" / e.path().filename());
    // A well-formed high-score file, so that Record.dat is not the thing that fails while another
    // reader's file is being tested.
    std::ofstream(dir.Path() / "Record.dat") << "900\r\n";
    // LoadStage reads the script of StageNo, so 1 selects Stage1.txt, the path the cases name.
    game->StageNo = 1;
  }

  // Runs `read`; returns "fatal: " and the report when it ends the program.
  std::string Run(const std::function<std::string()>& read) {
    // A FatalReport is turned into text beginning "fatal: ", so a fatal ending and a normal result
    // are both matched the same way with HasSubstr.
    try {
      return read();
    } catch (const FatalReport& e) {
      return std::string("fatal: ") + e.what();
    }
  }

  std::string Script() {
    // Every entry is filled with 7s first, so the result shows whether LoadStage replaced entry 0;
    // an empty script keeps kind 7.
    game->Script.fill({7, 7, 7});
    game->LoadStage();
    return "loaded, entry 0 kind " + std::to_string(game->Script[0].Kind);
  }
  std::string Record() {
    // 77 differs from both the file's 900 and the default 1000. The expected text for a bad file
    // keeps 77 as the score while the file itself is rewritten with the default.
    game->HiScore = 77;
    game->LoadHiScore();
    std::ifstream in(dir.Path() / "Record.dat", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    // symlink_status looks at the path itself rather than following a link, so a link left in
    // place is reported as no plain file.
    const bool plain = fs::is_regular_file(fs::symlink_status(dir.Path() / "Record.dat"));
    return "high score " + std::to_string(game->HiScore) + ", the file " +
           (plain ? "holds " : "is no plain file: ") + s.str();
  }
  std::string Sheet() {
    game->LoadSheets();
    return "loaded";
  }
  std::string Wave() {
    // SoundOn is set before LoadSounds. The size of WavHit3 is the outcome, and the expected 1
    // byte is what the cases call noImage.
    game->SoundOn = kTrue;
    game->LoadSounds();
    return "image of " + std::to_string(game->WavHit3.size()) + " bytes";
  }
  std::string Icon() {
    std::string error;
    // On failure LoadBitmapSurface returns null and fills `error`. A loaded surface is freed at
    // once, because only success or the message is compared.
    SDL_Surface* icon = LoadBitmapSurface((dir.Path() / "assets" / "Icon32.bmp").string(), 32,
                                          32, error);
    if (icon) SDL_FreeSurface(icon);
    return "icon: " + (icon ? std::string("loaded") : error);
  }
};

TEST_F(HostileFileTest, EveryReaderNamesTheFileOrTakesItsFallback) {
  const std::string script = (dir.Path() / "Stage1.txt").string();
  const std::string record = (dir.Path() / "Record.dat").string();
  const std::string sheet = (dir.Path() / "assets" / "PicTeki.bmp").string();
  const std::string wave = (dir.Path() / "hit3.wav").string();
  // Phrases shared by several cases; each case lists the parts that must appear in a reader's
  // outcome, not the whole text.
  const std::string notRegular = "it is not a regular file";
  const std::string rewritten = "high score 77, the file holds 1000\r\n";
  const std::string noImage = "image of 1 bytes";
  const std::string noIcon = "icon: the file is missing or cannot be read";
  using Says = std::vector<std::string>;
  const struct {
    Kind kind;
    Says script, record, sheet, wave, icon;
  } cases[] = {
      {Kind::Missing,
       {"fatal: cannot open the stage script " + script, std::strerror(ENOENT)},
       {rewritten},
       {"fatal: cannot load the sprite sheet " + sheet, "missing", std::strerror(ENOENT)},
       {noImage},
       {noIcon, std::strerror(ENOENT)}},
      {Kind::Folder,
       {"fatal: cannot read the stage script " + script, std::strerror(EISDIR)},
       {"fatal: cannot write the high-score file " + record, std::strerror(EISDIR)},
       {"fatal: cannot load the sprite sheet " + sheet, std::strerror(EISDIR)},
       {"fatal: cannot read the wave file " + wave, std::strerror(EISDIR)},
       {noIcon, std::strerror(EISDIR)}},
      {Kind::Loop,
       {"fatal: cannot open the stage script " + script, std::strerror(ELOOP)},
       {rewritten},
       {"fatal: cannot load the sprite sheet " + sheet, std::strerror(ELOOP)},
       {"fatal: cannot open the wave file " + wave, std::strerror(ELOOP)},
       {noIcon, std::strerror(ELOOP)}},
      {Kind::Pipe,
       {"fatal: cannot read the stage script " + script, notRegular},
       {rewritten},
       {"fatal: cannot load the sprite sheet " + sheet, notRegular},
       {"fatal: cannot read the wave file " + wave, notRegular},
       {noIcon, notRegular}},
      {Kind::Device,
       {"fatal: cannot read the stage script " + script, notRegular},
       {rewritten},
       {"fatal: cannot load the sprite sheet " + sheet, notRegular},
       {"fatal: cannot read the wave file " + wave, notRegular},
       {noIcon, notRegular}},
      {Kind::Huge,
       {"fatal: " + script + ":1: record 1, item 1 (Time): \"" + std::string(24, '?') +
        "...\" is not a number"},
       {rewritten},
       {"fatal: cannot load the sprite sheet " + sheet, "not a readable bitmap",
        "does not begin with \"BM\""},
       {noImage},  // far too large for an effect: silent
       {"icon: not a readable bitmap"}},
      {Kind::Empty,
       {"loaded, entry 0 kind 7"},  // no records; the boss entry is missed later
       {rewritten},
       {"fatal: cannot load the sprite sheet " + sheet, "not a readable bitmap"},
       {noImage},
       {"icon: not a readable bitmap"}},
      {Kind::Unreadable,
       {"fatal: cannot open the stage script " + script, std::strerror(EACCES)},
       {rewritten},
       {"fatal: cannot load the sprite sheet " + sheet, std::strerror(EACCES)},
       {"fatal: cannot open the wave file " + wave, std::strerror(EACCES)},
       {noIcon, std::strerror(EACCES)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Name(c.kind));
    // The superuser reads any file, whatever its permissions say.
    if (c.kind == Kind::Unreadable && ::geteuid() == 0) continue;
    // Each reader is paired with the one file it reads and with its expected phrases for this
    // kind. `says` refers into the case, which lives for the whole loop body.
    const struct {
      fs::path file;
      std::function<std::string()> read;
      const Says& says;
    } readers[] = {
        {script, [&] { return Script(); }, c.script},
        {record, [&] { return Record(); }, c.record},
        {sheet, [&] { return Sheet(); }, c.sheet},
        {wave, [&] { return Wave(); }, c.wave},
        {dir.Path() / "assets" / "Icon32.bmp", [&] { return Icon(); }, c.icon},
    };
    for (const auto& r : readers) {
      SCOPED_TRACE(r.file.string());
      // The real file is moved aside and moved back afterwards, so each reader sees only its own
      // file spoilt and the next reader finds the others intact.
      const fs::path keep = dir.Path() / "keep";
      fs::rename(r.file, keep);
      Place(c.kind, r.file);
      const std::string outcome = Run(r.read);
      // Each listed phrase must appear somewhere in the outcome; their order and any other text
      // are not checked.
      for (const std::string& part : r.says) EXPECT_THAT(outcome, HasSubstr(part));
      // remove_all is needed because the thing placed may be a folder with a file inside it.
      fs::remove_all(r.file);
      fs::rename(keep, r.file);
    }
  }
}

// A stream that never ends, repeating `pattern`, and counts what is read.
class EndlessFile {
 public:
  // fopencookie builds a FILE whose reads call the lambda with this object as the cookie, so the
  // object must stay at one address; that is why copying is deleted.
  explicit EndlessFile(std::string pattern) : pattern_(std::move(pattern)) {
    cookie_io_functions_t io{};
    // The lambda fills every request from the pattern, continuing where the last read stopped, and
    // never returns 0, so the stream never ends. For example, with pattern "1,2,3," after 8 bytes
    // the next byte comes from index 8 % 6 = 2, which is '2'.
    io.read = [](void* self, char* buf, size_t size) -> ssize_t {
      auto* me = static_cast<EndlessFile*>(self);
      for (size_t i = 0; i < size; ++i)
        buf[i] = me->pattern_[static_cast<size_t>(me->read_++ % me->pattern_.size())];
      return static_cast<ssize_t>(size);
    };
    file_ = fopencookie(this, "r", io);
  }
  ~EndlessFile() { std::fclose(file_); }
  EndlessFile(const EndlessFile&) = delete;
  EndlessFile& operator=(const EndlessFile&) = delete;
  std::FILE* get() const { return file_; }
  // Counts the bytes the C library has pulled, read-ahead included, not only those the reader
  // used.
  uint64_t Read() const { return read_; }

 private:
  std::string pattern_;
  uint64_t read_ = 0;
  std::FILE* file_ = nullptr;
};

TEST(EndlessInput, ReadingStopsOnceTheContentIsCertainlyBad) {
  // The C library reads ahead a buffer at a time; a few of them are fine.
  constexpr uint64_t kFewBuffers = 1 << 16;
  const struct {
    const char* what;
    std::string pattern;
    std::string says;  // the script's fault
    bool hiScore;      // whether the high-score reader also meets it
  } cases[] = {
      {"one endless item", "x", "record 1, item 1 (Time): \"xxxx", true},
      {"one endless number", "9", "is outside the range", true},
      {"endless zero bytes", std::string(1, '\0'), "is not a number", true},
      {"endless blanks after a number", "1,1,1\n7 ", "is not a number", false},
      {"endless records", "10,1,0\n", ":257: more than 256 records", false},
      {"endless records on one line", "1,2,3,", "more than 256 records", false},
      {"endless records with lone CRs", "1,2,3\r\r", ":513: more than 256 records", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      EndlessFile in(c.pattern);
      // ReadScript reads from an open FILE and puts the given name into its report. The fault
      // comes back in text.Fault instead of ending the program.
      const ScriptText text = ReadScript(in.get(), "Stage1.txt");
      EXPECT_THAT(text.Fault, HasSubstr("Stage1.txt"));
      EXPECT_THAT(text.Fault, HasSubstr(c.says));
      EXPECT_LE(text.Records.size(), 256u);
      // A reader that stopped only at end of file would never get here; this bound shows it
      // stopped soon after the content turned bad.
      EXPECT_LE(in.Read(), kFewBuffers);
    }
    // The other cases begin with a well-formed first number before a comma or a line end, which
    // the high-score reader accepts, so only these three are bad for it.
    if (c.hiScore) {
      EndlessFile in(c.pattern);
      EXPECT_EQ(ReadHiScore(in.get()), std::nullopt);
      EXPECT_LE(in.Read(), kFewBuffers);
    }
  }
}

}  // namespace
}  // namespace kestravo::testing
