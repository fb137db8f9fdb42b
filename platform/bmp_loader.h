// Loads a bitmap file into a drawing surface with SDL's BMP reader, after a
// look at its header: a file whose header is damaged, or claims another size
// than the one expected, is refused before anything is allocated for it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

struct SDL_Surface;

namespace kestravo {

class Surface;

// Checks the headers of the BMP file open in `in`, `fileSize` bytes long,
// against the size it must have. Returns an empty string when the file may
// be handed to SDL's reader, else what is wrong. Reads from the start of the
// file and leaves the position anywhere.
std::string CheckBitmapHeader(std::FILE* in, uint64_t fileSize, int width, int height);

// Loads the bitmap at `path`, which must be `width` x `height` pixels. Returns
// the new SDL surface, or null with `error` saying what is wrong.
SDL_Surface* LoadBitmapSurface(const std::string& path, int width, int height,
                               std::string& error);

// Copies the bitmap at `path` to the top-left corner of `into`. The bitmap
// must have exactly the surface's size. Returns an empty string on success,
// else what is wrong.
std::string LoadBitmapFile(const std::string& path, Surface& into);

}  // namespace kestravo
