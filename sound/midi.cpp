// MIDI music through media command strings sent to a device opened under the
// alias Midi.
#include <array>
#include <string>
#include <utility>

#include "shell/form1.h"

namespace kestravo {

namespace {

// The command words and the command strings they send; "open" is built
// from MidiFile.
struct MidiWord {
  const char* word;
  const char* command;
};
constexpr std::array<MidiWord, 5> kMidiWords{{
    {"play", "Play Midi"},
    {"stop", "Stop Midi"},
    {"pause", "Pause Midi"},
    {"prev", "Seek Midi to Start"},
    {"close", "Close Midi"},
}};

constexpr const char* kNoFileText = "ファイルが指定されていません";
constexpr const char* kUnknownWordText = "未知の命令を実行しようとしました。";

std::string LowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

void Form1::MidiCommand(std::string Cmd) {
  // With music off nothing is sent and nothing is reported.
  if (MusicOn == 0) return;
  const std::string word = LowerAscii(std::move(Cmd));
  std::string command;
  if (word == "open") {
    if (MidiFile.empty()) {
      Sys.MessageBox(kNoFileText, kMbIconStop);
      return;
    }
    command = "Open \"" + MidiFile + "\" alias Midi";
  } else {
    for (const MidiWord& w : kMidiWords)
      if (word == w.word) command = w.command;
    if (command.empty()) {
      Sys.MessageBox(kUnknownWordText, kMbIconStop);
      return;
    }
  }
  // A refused command (no file, no synthesiser, the device not open) has no
  // further effect.
  Sys.MciSendString(command);
}

void Form1::StartBGM() {
  if (MusicOn == 0) return;
  MidiCommand("stop");
  MidiCommand("close");
  if (StageNo > 0 && StageNo < 10) MidiFile = PathBeside("BGM.mid");
  MidiCommand("open");
  MidiCommand("play");
}

}  // namespace kestravo
