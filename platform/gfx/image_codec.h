// Picture files to and from 32-bit ARGB surfaces: PNG (libpng), JPEG (libjpeg), BMP and TGA.
//
// Readers take outside bytes: every size is checked against the bytes present and against
// Surface::kMaxDimension / kMaxPixels before anything is allocated. A reader that fails
// returns false with a short English reason in `error` and leaves `out` untouched.
// Pictures without alpha read as opaque (alpha 255).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/gfx/surface.h"

namespace platform::gfx {

enum class ImageFormat { Unknown, Png, Jpeg, Bmp, Tga };

using ByteSpan = std::span<const uint8_t>;

// By content, never by name: PNG and JPEG signatures, "BM", then a plausible TGA header.
ImageFormat SniffImageFormat(ByteSpan bytes);

bool DecodePng(ByteSpan bytes, Surface& out, std::string& error);
bool DecodeJpeg(ByteSpan bytes, Surface& out, std::string& error);
// BMP: 1, 4, 8-bit palettised, 16-bit (5-5-5 or bit fields), 24 and 32-bit; bottom-up and
// top-down. A 32-bit picture whose alpha bytes are all 0 reads as opaque.
bool DecodeBmp(ByteSpan bytes, Surface& out, std::string& error);
// TGA: true colour 24/32-bit and grey 8-bit, uncompressed or RLE, any origin corner.
bool DecodeTga(ByteSpan bytes, Surface& out, std::string& error);
// Sniffs the format and calls the matching reader.
bool DecodeImage(ByteSpan bytes, Surface& out, std::string& error);

// Writers return the file's bytes, or an empty vector for an empty surface.
std::vector<uint8_t> EncodePng(const Surface& image);
// quality 1..100 (clamped); alpha is dropped.
std::vector<uint8_t> EncodeJpeg(const Surface& image, int quality);
// 24-bit bottom-up BMP, each row padded to a multiple of 4 bytes; alpha is dropped.
std::vector<uint8_t> EncodeBmp24(const Surface& image);

// Files by Linux path (UTF-8). Loading reads at most 256 MiB.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out, std::string& error);
bool LoadImageFile(const std::string& path, Surface& out, std::string& error);
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);
bool SavePngFile(const std::string& path, const Surface& image, std::string& error);

}  // namespace platform::gfx
