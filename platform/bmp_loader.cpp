/*
 * Checks a BMP file's headers by hand before SDL is allowed to read it, then loads it through SDL
 * and copies its pixels into a drawing surface. LoadBitmapFile calls LoadBitmapSurface, which
 * opens the file, runs CheckBitmapHeader on it, rewinds the same stream and hands it to SDL. Every
 * failure comes back as a text report rather than an exception, and an empty string means success.
 */
#include "platform/bmp_loader.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/input_file.h"
#include "platform/surface.h"

namespace kestravo {

namespace {

// Compression kinds that SDL's reader knows.
enum : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

// The BMP file header is 14 bytes; the info header that follows gives its own length in its first
// four bytes.
constexpr uint32_t kFileHeader = 14;
constexpr uint32_t kCoreHeader = 12;   // the oldest info header, 16-bit sizes
constexpr uint32_t kInfoHeader = 40;   // and its successors, up to 124 bytes
constexpr uint32_t kLargestHeader = 124;

// Fields are little-endian: {0x34, 0x12} reads as 0x1234.
uint32_t U16(const uint8_t* p) { return static_cast<uint32_t>(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) { return U16(p) | U16(p + 2) << 16; }

// What makes the file no bitmap at all, in the form of a report.
std::string Unreadable(const std::string& why) { return "not a readable bitmap (" + why + ")"; }

}  // namespace

std::string CheckBitmapHeader(std::FILE* in, uint64_t fileSize, int width, int height) {
  // Zero-filled, so a file shorter than the buffer leaves zeros past `got`, and the `got` checks
  // below decide which bytes count.
  uint8_t h[kFileHeader + kLargestHeader] = {};
  const size_t got = std::fread(h, 1, sizeof h, in);
  if (got < 2 || h[0] != 'B' || h[1] != 'M') return Unreadable("it does not begin with \"BM\"");
  // Four bytes past the file header are needed to read the info header's length at offset 14.
  if (got < kFileHeader + 4) return Unreadable("its header is cut short");
  const uint32_t offset = U32(h + 10);
  const uint32_t infoSize = U32(h + 14);
  if (infoSize != kCoreHeader && (infoSize < kInfoHeader || infoSize > kLargestHeader))
    return Unreadable("its info header has an unknown length of " + std::to_string(infoSize) +
                      " bytes");
  // The whole info header must have been read before any field of it is used.
  if (got < kFileHeader + infoSize) return Unreadable("its header is cut short");
  const uint8_t* info = h + kFileHeader;
  int64_t w, rows;
  uint32_t bits, compression = kRgb, colours = 0;
  // The core header holds width and height as unsigned 16-bit fields and has no compression or
  // palette count, so those keep RGB and 0.
  if (infoSize == kCoreHeader) {
    w = U16(info + 4);
    rows = U16(info + 6);
    bits = U16(info + 10);
  } else {
    w = static_cast<int32_t>(U32(info + 4));
    rows = static_cast<int32_t>(U32(info + 8));  // below 0: the rows run top-down
    bits = U16(info + 14);
    compression = U32(info + 16);
    colours = U32(info + 32);
  }
  // Only the row count's magnitude is compared, so a top-down file of the expected size passes.
  const int64_t tall = std::llabs(rows);
  if (w != width || tall != height)
    return "it is " + std::to_string(w) + " x " + std::to_string(tall) + " pixels, not " +
           std::to_string(width) + " x " + std::to_string(height);
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    return Unreadable("it has " + std::to_string(bits) + " bits per pixel, which no bitmap has");
  const bool known = compression == kRgb || (compression == kRle8 && bits == 8) ||
                     (compression == kRle4 && bits == 4) ||
                     (compression == kBitFields && (bits == 16 || bits == 32));
  if (!known)
    return Unreadable("its compression (kind " + std::to_string(compression) +
                      ") cannot be read");
  // A palette count of 0 passes, as it is not above the limit.
  if (bits <= 8 && colours > (1u << bits))
    return Unreadable("its palette claims " + std::to_string(colours) + " colours, more than " +
                      std::to_string(bits) + " bits can tell apart");
  // The pixel offset must lie after both headers and start inside the file.
  if (offset < kFileHeader + infoSize || offset >= fileSize)
    return Unreadable("its pixels are said to begin at byte " + std::to_string(offset) +
                      ", outside the file of " + std::to_string(fileSize) + " bytes");
  // Run-length data has no fixed size, so only uncompressed and bit-field pixels are measured.
  // Rows are padded to 4 bytes: 10 pixels of 24 bits give (240 + 31) / 32 * 4 = 32 bytes a row.
  if (compression == kRgb || compression == kBitFields) {
    const uint64_t stride = (static_cast<uint64_t>(w) * bits + 31) / 32 * 4;
    const uint64_t end = offset + stride * static_cast<uint64_t>(tall);
    if (end > fileSize)
      return Unreadable("it is cut short: its pixels end at byte " + std::to_string(end) +
                        ", but the file has " + std::to_string(fileSize) + " bytes");
  }
  return "";
}

SDL_Surface* LoadBitmapSurface(const std::string& path, int width, int height,
                               std::string& error) {
  const InputFile file(path);
  if (!file) {
    error = "the file is missing or cannot be read (" + file.Fault() + ")";
    return nullptr;
  }
  error = CheckBitmapHeader(file.get(), file.Size(), width, height);
  if (!error.empty()) return nullptr;
  // SDL reads the very file that was checked, from its start.
  std::rewind(file.get());
  // SDL_FALSE keeps SDL from closing the stream, which `file` still owns; the 1 passed to
  // SDL_LoadBMP_RW frees `rw` once the read is done.
  SDL_RWops* rw = SDL_RWFromFP(file.get(), SDL_FALSE);
  SDL_Surface* bmp = rw ? SDL_LoadBMP_RW(rw, 1) : nullptr;
  if (!bmp) {
    error = Unreadable(SDL_GetError());
    return nullptr;
  }
  // A second size check, on what SDL actually produced.
  if (bmp->w != width || bmp->h != height) {
    // The header said otherwise; SDL's reading counts.
    error = "it is " + std::to_string(bmp->w) + " x " + std::to_string(bmp->h) +
            " pixels, not " + std::to_string(width) + " x " + std::to_string(height);
    SDL_FreeSurface(bmp);
    return nullptr;
  }
  return bmp;
}

std::string LoadBitmapFile(const std::string& path, Surface& into) {
  std::string error;
  SDL_Surface* bmp = LoadBitmapSurface(path, into.Width(), into.Height(), error);
  if (!bmp) return error;
  // Converting to XRGB8888 gives one 32-bit word a pixel whatever depth the file had.
  if (SDL_Surface* rgb = SDL_ConvertSurfaceFormat(bmp, SDL_PIXELFORMAT_XRGB8888, 0)) {
    SDL_LockSurface(rgb);
    for (int y = 0; y < rgb->h; ++y) {
      // Each source row starts at a multiple of `pitch`, which can be wider than 4 bytes times the
      // width.
      const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgb->pixels) +
                                                        static_cast<size_t>(y) * rgb->pitch);
      uint32_t* dst = into.Row(y);
      // The top byte is cleared, so the copied pixels carry no alpha.
      for (int x = 0; x < rgb->w; ++x) dst[x] = src[x] & 0x00FFFFFFu;
    }
    SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
    into.Dirty = true;
  } else {
    error = std::string("its pixels cannot be converted (") + SDL_GetError() + ")";
  }
  // `bmp` is freed on both paths; a failed conversion leaves `into` untouched and reports the SDL
  // error.
  SDL_FreeSurface(bmp);
  return error;
}

}  // namespace kestravo
