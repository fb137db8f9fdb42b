// Game and stage flow, the score and the high-score file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "platform/input_file.h"
#include "shell/form1.h"
#include "shell/record.h"

namespace kestravo {

namespace {

constexpr const char* kRecordFile = "Record.dat";

// Frees every enemy, player shot and enemy bullet slot.
void FreeFieldSlots(Form1& g) {
  for (BulletRec& b : g.Bullet) b.Active = kFalse;
  for (BulletRec& s : g.Shot) s.Active = kFalse;
  for (TekiRec& t : g.Teki) t.Active = kFalse;
}

// No item stays on the field from before.
void FreeItems(Form1& g) {
  g.ItemList.clear();
  for (ItemRec& it : g.Item) it.Active = kFalse;
}

// The high score stored in the file at `path`, if it can be read.
std::optional<int32_t> ReadRecord(const std::string& path) {
  const InputFile file(path);
  if (!file) return std::nullopt;
  return ReadHiScore(file.get());
}

// Replaces the whole content of the file at `path` so that it holds either
// its old content or the new one, whatever happens meanwhile (a crash, a
// full disk): the new content goes to a temporary file in the same folder,
// which is flushed to the disk and then renamed over the old file. Returns
// an empty string, or what went wrong.
std::string ReplaceFile(const std::string& path, const std::string& content) {
  std::string temp;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temp = path + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && (errno != EEXIST || attempt == 99)) return std::strerror(errno);
  }
  // The new file keeps the permissions of the one it replaces, except that
  // its owner may always read it: a file the game cannot read back would be
  // replaced by the default at every start, losing each high score. Should
  // that fail, it keeps the usual ones, which is no reason to lose the write.
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
    (void)::fchmod(fd, (old.st_mode & 07777) | S_IRUSR);
  int error = 0;
  const char* p = content.data();
  size_t left = content.size();
  while (left > 0 && error == 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno != EINTR) error = errno;
    } else {
      p += n;
      left -= static_cast<size_t>(n);
    }
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return std::strerror(error);
  }
  // Make the rename itself last: flush the folder's entry too. A folder that
  // cannot be flushed this way still holds the new file.
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    (void)::fsync(dirFd);
    ::close(dirFd);
  }
  return "";
}

// Stores `value` as the one line of the high-score file; a file that cannot
// be written ends the program.
void WriteRecord(Form1& g, int32_t value) {
  const std::string path = g.PathBeside(kRecordFile);
  const std::string error = ReplaceFile(path, std::to_string(value) + "\r\n");
  if (!error.empty()) g.Sys.FatalError("cannot write the high-score file " + path + ": " + error);
}

}  // namespace

std::optional<int32_t> ReadHiScore(std::FILE* in) {
  const auto separates = [](int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  int c = std::getc(in);
  // An editor may begin a UTF-8 file with the byte-order mark EF BB BF.
  if (c == 0xEF) {
    if (std::getc(in) != 0xBB || std::getc(in) != 0xBF) return std::nullopt;
    c = std::getc(in);
  }
  while (c != EOF && separates(c)) c = std::getc(in);
  std::string item;
  while (c != EOF && c != ',' && !separates(c)) {
    // No 32-bit number needs this many characters: reading stops here.
    if (item.size() == 64) return std::nullopt;
    item += static_cast<char>(c);
    c = std::getc(in);
  }
  if (std::ferror(in)) return std::nullopt;
  const char* first = item.data();
  const char* last = item.data() + item.size();
  if (last - first > 1 && *first == '+' && first[1] >= '0' && first[1] <= '9') ++first;
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(first, last, value);
  if (first == last || ec != std::errc() || end != last) return std::nullopt;
  return value;
}

void Form1::NewGame() {
  FreeFieldSlots(*this);
  SoundOn = kTrue;
  MusicOn = kFalse;
  LoadSounds();
  ShotCount = 0;
  BulletCount = 0;
  TekiCount = 0;
  StageNo = 1;
  Score = 0;
  Lives = 3;
  ShipBelowField();
  Chr.PowLv = 0;
  Chr.Tension = kTensionFull;
  BeamTimer = 0;
  FrameCount = 0;
  BossTimeDue = kFalse;
  Phase = 1;
  LoadStage();
  ScriptPos = 0;
  FreeItems(*this);
  Boss.HP = 0;
  BossName[0] = "\"THE SPIDER\"";
  BossName[1] = "\"EVIL EYE\"";
  BossName[2] = "\"TENTACLES\"";
  BossName[3] = "\"THE DEATH\"";
  SetWarnTime();
  StartBGM();
}

void Form1::NextStage() {
  FreeFieldSlots(*this);
  StageNo = StageNo + 1;
  if (StageNo == 5) {
    // The fourth stage was the last: there is no fifth script to read.
    GameOver();
    return;
  }
  // Score, ships, power level and tension carry over.
  ShipBelowField();
  Chr.GrazeTimer = 0;
  BeamTimer = 0;
  FrameCount = 0;
  BossTimeDue = kFalse;
  Picture1.Cls();
  Phase = 1;
  DrawPanel();
  LoadStage();
  ScriptPos = 0;
  FreeItems(*this);
  ShotCount = 0;
  TekiCount = 0;
  BulletCount = 0;
  SetWarnTime();
  LoopExit = 1;
}

void Form1::GameOver() {
  WriteRecord(*this, HiScore);
  LoopExit = 2;
}

void Form1::AddScore(int32_t Points) {
  Score = Score + Points;
  UpdateHiScore();
}

void Form1::UpdateHiScore() {
  // The high score is 32 bits wide: a score beyond that holds it at its
  // largest value rather than wrapping around.
  if (Score > HiScore) {
    HiScore = static_cast<int32_t>(
        std::min<int64_t>(Score, std::numeric_limits<int32_t>::max()));
  }
}

void Form1::LoadHiScore() {
  // A file that cannot be read is written afresh with 1000 for the next run;
  // this run keeps the high score it has.
  if (const std::optional<int32_t> stored = ReadRecord(PathBeside(kRecordFile))) {
    HiScore = *stored;
  } else {
    WriteRecord(*this, 1000);
  }
}

}  // namespace kestravo
