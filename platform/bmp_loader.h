// Loads a bitmap file into a drawing surface with SDL's BMP reader.
#pragma once

#include <string>

namespace kestravo {

class Surface;

// Copies the bitmap at `path` to the top-left corner of `into`. The bitmap
// must have exactly the surface's size. Returns an empty string on success,
// else what is wrong.
std::string LoadBitmapFile(const std::string& path, Surface& into);

}  // namespace kestravo
