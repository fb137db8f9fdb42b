/*
 * Turns pixel buffers into BMP and PNG bytes in memory and writes each file in one go. Small
 * helpers append integers little-endian for BMP or big-endian for PNG. PutChunk frames each PNG
 * chunk with its length and a CRC-32, and zlib's compress2 packs the PNG image data. Both writers
 * return false before building anything when the buffer size does not match w * h.
 */
#include "image_files.h"

#include <zlib.h>

#include <cstdio>
#include <memory>

namespace spritegen {

namespace {

// Appends only the low 16 bits of v, low byte first; higher bits are dropped.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xff));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xff));
}

// Most significant byte first, the order PNG uses for lengths, sizes and CRCs.
void Put32BE(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xff));
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // The deleter closes the file on every return path; a short fwrite count reports failure.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!f) return false;
  return std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
}

// CRC-32 as PNG chunks use it (polynomial 0xEDB88320, reflected).
std::uint32_t Crc32(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0) {
  // Built once on first call; entry i is the CRC of the single byte i after eight shift-and-xor
  // steps.
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  // Inverting on entry and exit lets a previous result passed as crc continue the checksum over
  // more data.
  crc = ~crc;
  for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
  return ~crc;
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  Put32BE(out, static_cast<std::uint32_t>(data.size()));
  // The CRC covers the type and data but not the length, so it starts after the length field.
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Put32BE(out, Crc32(out.data() + start, out.size() - start));
}

}  // namespace

bool WriteBmp(const std::string& path, int w, int h, int bits, const std::vector<std::uint8_t>& px,
              const std::vector<Rgb>& palette) {
  // Bad arguments also return false, before any file is opened.
  if ((bits != 8 && bits != 4) || palette.size() != (bits == 8 ? 256u : 16u) ||
      px.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
    return false;
  // Rows pad to a multiple of 4 bytes: w = 13 at 4 bits gives (52 + 31) / 32 = 2 words, so 8
  // bytes.
  const std::uint32_t stride = ((static_cast<std::uint32_t>(w) * bits + 31) / 32) * 4;
  const std::uint32_t data_size = stride * static_cast<std::uint32_t>(h);
  // A 14-byte file header, a 40-byte info header and 4 bytes per palette entry; 256 entries give
  // 1078.
  const std::uint32_t offset = 14 + 40 + 4 * static_cast<std::uint32_t>(palette.size());

  std::vector<std::uint8_t> out;
  out.reserve(offset + data_size);
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + data_size);  // file size
  Put32(out, 0);                   // reserved
  Put32(out, offset);              // pixel data offset
  Put32(out, 40);                  // BITMAPINFOHEADER
  Put32(out, static_cast<std::uint32_t>(w));
  Put32(out, static_cast<std::uint32_t>(h));  // positive: bottom-up rows
  Put16(out, 1);                              // planes
  Put16(out, static_cast<std::uint32_t>(bits));
  Put32(out, 0);  // BI_RGB, uncompressed
  Put32(out, data_size);
  Put32(out, 2835);  // 72 dpi
  Put32(out, 2835);
  Put32(out, static_cast<std::uint32_t>(palette.size()));  // colours used
  Put32(out, 0);                                           // all important
  // Each entry is stored as blue, green, red and a zero byte.
  for (const Rgb& c : palette) {
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
    out.push_back(0);
  }
  // The last source row goes first, matching the positive height.
  for (int y = h - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(stride, 0);
    for (int x = 0; x < w; ++x) {
      const std::uint8_t v = px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
      if (bits == 8) {
        row[static_cast<std::size_t>(x)] = v;
      } else {
        // Two pixels share a byte, even x in the high nibble: x = 5 fills the low nibble of byte
        // 2.
        const std::size_t at = static_cast<std::size_t>(x / 2);
        row[at] = static_cast<std::uint8_t>(row[at] | ((x % 2 == 0) ? (v & 0x0f) << 4 : (v & 0x0f)));
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return WriteFile(path, out);
}

bool WritePng(const std::string& path, int w, int h, const std::vector<Rgb>& rgb) {
  if (rgb.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) return false;
  std::vector<std::uint8_t> raw;
  // Each row is one filter byte plus 3 bytes per pixel.
  raw.reserve(static_cast<std::size_t>(h) * (1 + 3 * static_cast<std::size_t>(w)));
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);  // filter: none
    for (int x = 0; x < w; ++x) {
      const Rgb& c = rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
      raw.push_back(c.r);
      raw.push_back(c.g);
      raw.push_back(c.b);
    }
  }
  // compress2 shrinks packed_size from this worst case to the real length, at level 9.
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packed_size);
  if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
    return false;
  packed.resize(packed_size);

  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> ihdr;
  Put32BE(ihdr, static_cast<std::uint32_t>(w));
  Put32BE(ihdr, static_cast<std::uint32_t>(h));
  ihdr.push_back(8);  // bit depth
  ihdr.push_back(2);  // colour type: RGB
  ihdr.push_back(0);  // deflate
  ihdr.push_back(0);  // adaptive filtering
  ihdr.push_back(0);  // no interlace
  PutChunk(out, "IHDR", ihdr);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
  return WriteFile(path, out);
}

}  // namespace spritegen
