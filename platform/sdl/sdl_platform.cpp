/*
 * Runs the game on SDL. The constructor starts the clock and the sound, and OpenWindow brings up
 * video and the window. DoEvents turns SDL events into key state and sink calls, and copies the
 * shown surface to the window before and after it does so. VirtualKey maps keys to Windows
 * virtual-key codes, which are kept in down_ and pressed_ and read back through GetAsyncKeyState.
 * FatalError and EndProgram close everything through Shutdown and then leave with _Exit.
 */
#include "platform/sdl/sdl_platform.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/bmp_loader.h"
#include "platform/surface.h"

#ifdef SDL_VIDEO_DRIVER_X11
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#endif

namespace kestravo {

namespace {

constexpr Uint64 kTickUs = 15625;  // the tick counter's step, 15.625 ms

// The folder of the executable, without its trailing separator.
std::string ProgramFolder() {
  char* base = SDL_GetBasePath();
  // Without a base path, files are looked for in the current folder.
  if (!base) return std::string(1, '.');
  // Trailing slashes are stripped, but a lone '/' is kept for the root, so '/opt/game/' becomes
  // '/opt/game'.
  size_t n = std::strlen(base);
  while (n > 1 && base[n - 1] == '/') --n;
  std::string folder(base, n);
  SDL_free(base);
  return folder;
}

std::string NoWindow() {
  std::string text = "cannot open a window: ";
  text += SDL_GetError();
  return text;
}

#ifdef SDL_VIDEO_DRIVER_X11
// Asks the window manager for a frame with a close button only: no
// minimise, no maximise, no resizing.
void CloseButtonOnly(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  const Window xwin = info.info.x11.window;
  struct {
    unsigned long flags, functions, decorations;
    long inputMode;
    unsigned long status;
  } hints = {1ul | 2ul, 4ul | 32ul, 2ul | 8ul, 0, 0};  // move + close; border + title
  const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  // With format 32, Xlib takes the data as an array of long, which is why the fields are
  // long-sized; 5 is the count of items.
  XChangeProperty(display, xwin, motif, motif, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&hints), 5);
  XFlush(display);
}
#endif

}  // namespace

SdlPlatform::SdlPlatform() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_Init(0);
  // The tick counter counts from here, so GetTickCount starts near 0.
  start_ = SDL_GetPerformanceCounter();
  freq_ = SDL_GetPerformanceFrequency();
  appPath_ = ProgramFolder();
  OpenAudio();
}

SdlPlatform::~SdlPlatform() { Shutdown(); }

void SdlPlatform::Shutdown() {
  CloseAudio();
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  SDL_Quit();
}

void SdlPlatform::OpenWindow(int w, int h, Surface& shown) {
  if (!videoUp_) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) FatalError(NoWindow());
    // With no display SDL falls back to windows that nobody sees; unless
    // that was asked for, it means there is no display to open a window on.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!std::getenv("SDL_VIDEODRIVER") && driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      if (SDL_VideoInit("x11") == 0) SDL_VideoQuit();  // for the desktop's own reason
      FatalError(NoWindow());
    }
    videoUp_ = true;
  }
  // The window is created hidden and shown only once the frame hints are set, so the window
  // manager sees them when it first maps it.
  window_ = SDL_CreateWindow("KESTRAVO", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_HIDDEN | SDL_WINDOW_SKIP_TASKBAR);
  if (!window_) FatalError(NoWindow());
#ifdef SDL_VIDEO_DRIVER_X11
  CloseButtonOnly(window_);
#endif
  SDL_ShowWindow(window_);
  shown_ = &shown;
  // Marked dirty so that the first Present copies the surface even before anything is drawn.
  shown.Dirty = true;
}

void SdlPlatform::SetCaption(const std::string& caption) {
  if (window_) SDL_SetWindowTitle(window_, caption.c_str());
}

void SdlPlatform::SetIcon(const std::string& path) {
  if (!window_) return;
  // The icon is 32 x 32; a missing or damaged one leaves the default icon,
  // and one whose header claims another size is not even loaded.
  std::string error;
  SDL_Surface* icon = LoadBitmapSurface(path, 32, 32, error);
  if (!icon) return;
  if (icon->format->palette) SDL_SetColorKey(icon, SDL_TRUE, 0);
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

void SdlPlatform::Present() {
  if (!window_ || !shown_ || !shown_->Dirty) return;
  SDL_Surface* ws = SDL_GetWindowSurface(window_);
  if (!ws) return;
  // Only the overlap of the two sizes is copied, so a window surface of another size is neither
  // overrun nor read past.
  const int w = std::min(ws->w, shown_->Width());
  const int h = std::min(ws->h, shown_->Height());
  if (SDL_MUSTLOCK(ws)) SDL_LockSurface(ws);
  // In these two layouts the rows can be copied as they are, each side with its own pitch; any
  // other window format goes through SDL_ConvertPixels.
  if (ws->format->format == SDL_PIXELFORMAT_XRGB8888 ||
      ws->format->format == SDL_PIXELFORMAT_ARGB8888) {
    for (int y = 0; y < h; ++y)
      SDL_memcpy(static_cast<Uint8*>(ws->pixels) + static_cast<size_t>(y) * ws->pitch,
                 shown_->Row(y), static_cast<size_t>(w) * 4);
  } else {
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_XRGB8888, shown_->Row(0), shown_->Width() * 4,
                      ws->format->format, ws->pixels, ws->pitch);
  }
  if (SDL_MUSTLOCK(ws)) SDL_UnlockSurface(ws);
  SDL_UpdateWindowSurface(window_);
  shown_->Dirty = false;
}

void SdlPlatform::DoEvents() {
  // Presenting both before and after the poll also picks up the dirty mark that an expose event
  // sets.
  Present();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_KEYDOWN: {
        const int32_t vk = VirtualKey(e.key.keysym);
        // A key with no virtual-key code is ignored entirely and never reaches the sink.
        if (vk == 0) break;
        down_[vk] = true;
        pressed_[vk] = true;
        if (sink_) sink_->OnKeyDown(static_cast<int16_t>(vk), 0);
        break;
      }
      case SDL_KEYUP: {
        const int32_t vk = VirtualKey(e.key.keysym);
        if (vk != 0) down_[vk] = false;
        break;
      }
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED && shown_) shown_->Dirty = true;
        // Key-ups that arrive while another window has focus are never seen, so every key is
        // counted as released; presses still waiting in pressed_ stay.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) down_.clear();
        break;
      case SDL_QUIT:
        // Without a sink, closing the window ends the program at once; with one, the cancel value
        // the sink sets is not read.
        if (sink_) {
          int16_t cancel = 0;
          sink_->OnUnload(cancel);
        } else {
          EndProgram(0);
        }
        break;
      default:
        break;
    }
  }
  Present();
}

int16_t SdlPlatform::GetAsyncKeyState(int32_t vk) {
  int state = 0;
  if (down_[vk]) state |= 0x8000;
  if (pressed_[vk]) state |= 1;
  pressed_[vk] = false;
  return static_cast<int16_t>(state);
}

double SdlPlatform::Milliseconds() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - start_) * 1000.0 /
         static_cast<double>(freq_);
}

uint32_t SdlPlatform::GetTickCount() {
  const Uint64 us = static_cast<Uint64>(Milliseconds() * 1000.0);
  return static_cast<uint32_t>(us / kTickUs * kTickUs / 1000);
}

void SdlPlatform::SleepTick() {
  const Uint64 us = static_cast<Uint64>(Milliseconds() * 1000.0);
  const Uint64 next = (us / kTickUs + 1) * kTickUs;
  // Sleeps to the next step boundary plus 20 us, so the count has moved on when it wakes: at 40000
  // us it sleeps 6895 us.
  std::this_thread::sleep_for(std::chrono::microseconds(next - us + 20));
}

std::string SdlPlatform::LoadPicture(const std::string& path, Surface& into) {
  return LoadBitmapFile(path, into);
}

void SdlPlatform::MessageBox(const std::string& text, int style) {
  // Only the stop icon in the style's icon bits gives an error box; if no box can be shown, the
  // text goes to standard error.
  const Uint32 flags = (style & 0x70) == kMbIconStop ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
  if (SDL_ShowSimpleMessageBox(flags, "KESTRAVO", text.c_str(), window_) != 0)
    std::fprintf(stderr, "KESTRAVO: %s\n", text.c_str());
}

void SdlPlatform::FatalError(const std::string& text) {
  std::fprintf(stderr, "KESTRAVO: %s\n", text.c_str());
  std::fflush(stderr);
  // A box is shown only once video is up; before that the report appears on standard error alone.
  if (videoUp_) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "KESTRAVO", text.c_str(), window_);
  Shutdown();
  // _Exit skips destructors and atexit handlers, which is why Shutdown is called by hand first.
  std::_Exit(1);
}

void SdlPlatform::EndProgram(int status) {
  std::fflush(stdout);
  std::fflush(stderr);
  Shutdown();
  std::_Exit(status);
}

int32_t VirtualKey(const SDL_Keysym& key) {
  const SDL_Keycode sym = key.sym;
  // Letters and digits go by key symbol and so follow the keyboard layout, while the other keys go
  // by scan code: A-Z give 65-90, 0-9 give 48-57, F1-F12 give 112-123 and keypad 1-9 give 97-105.
  if (sym >= SDLK_a && sym <= SDLK_z) return 65 + (sym - SDLK_a);
  if (sym >= SDLK_0 && sym <= SDLK_9) return 48 + (sym - SDLK_0);
  const SDL_Scancode sc = key.scancode;
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return 112 + (sc - SDL_SCANCODE_F1);
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return 97 + (sc - SDL_SCANCODE_KP_1);
  switch (sc) {
    case SDL_SCANCODE_BACKSPACE: return 8;
    case SDL_SCANCODE_TAB: return 9;
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return 13;
    case SDL_SCANCODE_LSHIFT: case SDL_SCANCODE_RSHIFT: return 16;
    case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_RCTRL: return 17;
    case SDL_SCANCODE_LALT: case SDL_SCANCODE_RALT: return 18;
    case SDL_SCANCODE_PAUSE: return 19;
    case SDL_SCANCODE_CAPSLOCK: return 20;
    case SDL_SCANCODE_ESCAPE: return 27;
    case SDL_SCANCODE_SPACE: return 32;
    case SDL_SCANCODE_PAGEUP: return 33;
    case SDL_SCANCODE_PAGEDOWN: return 34;
    case SDL_SCANCODE_END: return 35;
    case SDL_SCANCODE_HOME: return 36;
    case SDL_SCANCODE_LEFT: return 37;
    case SDL_SCANCODE_UP: return 38;
    case SDL_SCANCODE_RIGHT: return 39;
    case SDL_SCANCODE_DOWN: return 40;
    case SDL_SCANCODE_INSERT: return 45;
    case SDL_SCANCODE_DELETE: return 46;
    case SDL_SCANCODE_KP_0: return 96;
    case SDL_SCANCODE_KP_MULTIPLY: return 106;
    case SDL_SCANCODE_KP_PLUS: return 107;
    case SDL_SCANCODE_KP_MINUS: return 109;
    case SDL_SCANCODE_KP_PERIOD: return 110;
    case SDL_SCANCODE_KP_DIVIDE: return 111;
    // 0 means no mapping, and DoEvents drops such keys.
    default: return 0;
  }
}

}  // namespace kestravo
