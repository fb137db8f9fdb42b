// The KESTRAVO program: the game on the SDL platform.
#include "platform/sdl/sdl_platform.h"
#include "shell/form1.h"

int main(int, char**) {
  kestravo::SdlPlatform platform;
  kestravo::Form1 form(platform);
  form.OnLoad();  // runs until the program ends
  return 0;
}
