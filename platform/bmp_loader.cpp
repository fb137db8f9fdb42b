#include "platform/bmp_loader.h"

#include <SDL.h>

#include <cstdio>

#include "platform/surface.h"

namespace kestravo {

std::string LoadBitmapFile(const std::string& path, Surface& into) {
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    std::fclose(f);
  } else {
    return "the file is missing or cannot be read";
  }
  SDL_Surface* bmp = SDL_LoadBMP(path.c_str());
  if (!bmp) return std::string("not a readable bitmap (") + SDL_GetError() + ")";
  std::string error;
  if (bmp->w != into.Width() || bmp->h != into.Height()) {
    error = "it is " + std::to_string(bmp->w) + " x " + std::to_string(bmp->h) +
            " pixels, not " + std::to_string(into.Width()) + " x " + std::to_string(into.Height());
  } else if (SDL_Surface* rgb = SDL_ConvertSurfaceFormat(bmp, SDL_PIXELFORMAT_XRGB8888, 0)) {
    SDL_LockSurface(rgb);
    for (int y = 0; y < rgb->h; ++y) {
      const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgb->pixels) +
                                                        static_cast<size_t>(y) * rgb->pitch);
      uint32_t* dst = into.Row(y);
      for (int x = 0; x < rgb->w; ++x) dst[x] = src[x] & 0x00FFFFFFu;
    }
    SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
    into.Dirty = true;
  } else {
    error = std::string("its pixels cannot be converted (") + SDL_GetError() + ")";
  }
  SDL_FreeSurface(bmp);
  return error;
}

}  // namespace kestravo
