// Feeds the readers of the files beside the program with damaged, truncated
// and random files, and judges every outcome: a reader must give what a
// model of the format says, or report the file, and never crash, hang or
// run out of bounds (the sanitizers watch that).
//
//   kestravo_hostile [inputs per reader] [reader ...] [--seed N] [--disk-every K]
//
// Readers: script, record, sheet, icon, wave (all when none is named). The
// text readers are judged in memory for every input and through the
// program's own file reading for every K-th; the others always go through
// their files. A failing input is kept as hostile-<reader>-<n>.bin.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/hostile/readers.h"

namespace kestravo::hostile {

namespace fs = std::filesystem;

Folder::Folder() {
  std::string tmpl = (fs::temp_directory_path() / "kestravo-hostile-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) {
    std::perror("mkdtemp");
    std::exit(2);
  }
  path_ = tmpl;
  Sys.SetAppPath(path_);
  Game = std::make_unique<Form1>(Sys);
}

Folder::~Folder() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void Folder::Write(const std::string& name, const std::string& content) const {
  std::ofstream(path_ + "/" + name, std::ios::binary | std::ios::trunc)
      .write(content.data(), static_cast<std::streamsize>(content.size()));
}

std::string Folder::Read(const std::string& name) const {
  std::ifstream in(path_ + "/" + name, std::ios::binary);
  if (!in) return "(none)";
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string SourceFile(const std::string& name) {
  for (const char* sub : {"/data/", "/assets/"}) {
    std::ifstream in(std::string(KESTRAVO_SOURCE_DIR) + sub + name, std::ios::binary);
    if (!in) continue;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::fprintf(stderr, "kestravo_hostile: %s is not among the game's files\n", name.c_str());
  std::exit(2);
}

namespace {

struct Options {
  uint64_t inputs = 10000;
  uint64_t seed = 1;
  uint64_t diskEvery = 64;
  std::vector<std::string> readers;
};

[[noreturn]] void Usage() {
  std::fprintf(stderr,
               "usage: kestravo_hostile [inputs per reader] [script|record|sheet|icon|wave ...]"
               " [--seed N] [--disk-every K]\n");
  std::exit(2);
}

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const auto number = [&](uint64_t& into) {
      if (i + 1 >= argc) Usage();
      char* end = nullptr;
      into = std::strtoull(argv[++i], &end, 10);
      if (*end != '\0') Usage();
    };
    if (a == "--seed") {
      number(o.seed);
    } else if (a == "--disk-every") {
      number(o.diskEvery);
      if (o.diskEvery == 0) Usage();
    } else if (!a.empty() && a[0] >= '0' && a[0] <= '9') {
      char* end = nullptr;
      o.inputs = std::strtoull(a.c_str(), &end, 10);
      if (*end != '\0') Usage();
    } else if (a == "script" || a == "record" || a == "sheet" || a == "icon" || a == "wave") {
      o.readers.push_back(a);
    } else {
      Usage();
    }
  }
  if (o.readers.empty()) o.readers = {"script", "record", "sheet", "icon", "wave"};
  return o;
}

Reader Make(const std::string& name, Folder& folder) {
  if (name == "script") return ScriptReaderUnderTest(folder);
  if (name == "record") return RecordReaderUnderTest(folder);
  if (name == "sheet") return SheetReaderUnderTest(folder);
  if (name == "icon") return IconReaderUnderTest(folder);
  return WaveReaderUnderTest(folder);
}

// Runs one reader; returns the number of failing inputs.
int Run(const Reader& reader, const Options& o) {
  constexpr int kFailuresShown = 10;
  Rng rng(o.seed * 0x100000001B3ull + std::hash<std::string>{}(reader.Name));
  const auto start = std::chrono::steady_clock::now();
  int failures = 0;
  uint64_t onDisk = 0, bytes = 0, longest = 0;
  for (uint64_t n = 0; n < o.inputs; ++n) {
    // The seeds as they are come first.
    const std::string input = n < reader.Dict.Seeds.size() ? reader.Dict.Seeds[n]
                              : reader.Generate && rng.OneIn(4) ? reader.Generate(rng)
                                                                : Mutate(reader.Dict, rng);
    bytes += input.size();
    longest = std::max<uint64_t>(longest, input.size());
    std::string fault = reader.InMemory ? reader.InMemory(input) : "";
    if (fault.empty() && reader.OnDisk && (!reader.InMemory || n % o.diskEvery == 0)) {
      ++onDisk;
      try {
        fault = reader.OnDisk(input);
      } catch (const std::exception& e) {
        fault = std::string("on disk: unexpected ") + e.what();
      }
    }
    if (fault.empty()) continue;
    if (++failures <= kFailuresShown) {
      const std::string kept = "hostile-" + reader.Name + "-" + std::to_string(n) + ".bin";
      std::ofstream(kept, std::ios::binary)
          .write(input.data(), static_cast<std::streamsize>(input.size()));
      std::printf("FAIL %s input %llu (kept as %s): %s\n", reader.Name.c_str(),
                  static_cast<unsigned long long>(n), kept.c_str(), fault.c_str());
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%-6s %10llu inputs (%llu through the file on disk), %.1f MB, longest %llu bytes, "
              "%.1f s, %d failing\n",
              reader.Name.c_str(), static_cast<unsigned long long>(o.inputs),
              static_cast<unsigned long long>(onDisk), static_cast<double>(bytes) / 1e6,
              static_cast<unsigned long long>(longest), seconds, failures);
  std::fflush(stdout);
  return failures;
}

}  // namespace

}  // namespace kestravo::hostile

int main(int argc, char** argv) {
  using namespace kestravo::hostile;
  const Options o = Parse(argc, argv);
  Folder folder;
  int failures = 0;
  for (const std::string& name : o.readers) failures += Run(Make(name, folder), o);
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  std::printf("peak memory %.0f MB\n", static_cast<double>(use.ru_maxrss) / 1024);
  return failures == 0 ? 0 : 1;
}
