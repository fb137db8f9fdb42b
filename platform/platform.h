// What the game asks of the machine: a window, keys, a clock, sound, files
// beside the program and a way to end. The game core talks to the machine
// only through this interface; the SDL layer gives the real thing, the
// headless layer a scripted one for tests and tools.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestravo {

class Surface;

// Receives the window events that a yield delivers.
class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual void OnKeyDown(int16_t KeyCode, int16_t Shift) = 0;
  virtual void OnUnload(int16_t& Cancel) = 0;
};

// Thrown by the headless layer where the real program would end.
struct ProgramEnded : std::runtime_error {
  explicit ProgramEnded(int status)
      : std::runtime_error("program ended"), Status(status) {}
  int Status;
};

// Thrown by the headless layer where the real program would show a fatal
// error report and exit.
struct FatalReport : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Message box styles the game uses.
constexpr int kMbIconStop = 16;

class Platform {
 public:
  virtual ~Platform() = default;

  // --- window -------------------------------------------------------------
  // Opens the window with a client area of w x h pixels, centred, fixed size,
  // and shows `shown` in it from then on.
  virtual void OpenWindow(int w, int h, Surface& shown) = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  // Sets the window icon from a bitmap file; a missing icon is not an error.
  virtual void SetIcon(const std::string& path) = 0;
  // Twips per pixel of the screen (15 at 96 dots per inch).
  virtual int TwipsPerPixelX() const = 0;

  // Shows the surface when something was drawn since it was last shown.
  virtual void Present() = 0;
  // Shows the surface if needed, then runs the handlers of the window events
  // that have arrived (key-downs, the closing of the window).
  virtual void DoEvents() = 0;
  virtual void SetEventSink(EventSink* sink) = 0;

  // --- keyboard and clock -------------------------------------------------
  // Windows-style key state: bit 15 set while the key is down, bit 0 set when
  // it was pressed since the previous poll of that key.
  virtual int16_t GetAsyncKeyState(int32_t vk) = 0;
  // Milliseconds, 32 bits, advancing in steps of 15.625 ms.
  virtual uint32_t GetTickCount() = 0;
  // Sleeps until the tick counter can have moved on; never spins.
  virtual void SleepTick() = 0;

  // --- files and reports --------------------------------------------------
  // The folder of the program, without a trailing separator.
  virtual std::string AppPath() const = 0;
  // Loads an 8-bit bitmap into `into`, which keeps its size; the bitmap is
  // copied to its top-left corner. Returns an empty string on success, else
  // what is wrong with the file.
  virtual std::string LoadPicture(const std::string& path, Surface& into) = 0;
  // A modal message box with one OK button.
  virtual void MessageBox(const std::string& text, int style) = 0;
  // Reports a fatal error (message box and standard error) and ends the
  // program with a non-zero status.
  [[noreturn]] virtual void FatalError(const std::string& text) = 0;
  // Ends the program at once.
  [[noreturn]] virtual void EndProgram(int status) = 0;

  // --- sound --------------------------------------------------------------
  // Starts a wave image held in memory, cutting off the effect still
  // sounding. The image must stay valid while it sounds. An image that is not
  // a playable wave plays nothing.
  virtual void PlayWave(const std::vector<uint8_t>& image) = 0;
  // Stops the effect that is sounding, if any.
  virtual void StopWave() = 0;
  // Carries out a media command string ("Open "path" alias Midi", "Play
  // Midi", ...). Failures are ignored; returns 0 on success.
  virtual int MciSendString(const std::string& command) = 0;
};

}  // namespace kestravo
