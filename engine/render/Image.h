// RGBA pixel images: PNG decoding for sprites and textures, PNG writing for
// screenshots. Rows run top to bottom, as in the file.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes
  // The file the pixels were decoded from, if they were, and a number of that
  // decoding's own: a window's renderer lets such pixels go once they are on
  // the GPU (the size stays) and decodes the file again for a new GL context.
  std::filesystem::path source;
  uint64_t decoding = 0;

  bool Empty() const { return width <= 0 || height <= 0; }
  bool PixelsLetGo() const { return !Empty() && rgba.empty(); }
  uint8_t* Pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* Pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }

  static Image Make(int width, int height, uint32_t rgba = 0);  // filled with one colour (0xRRGGBBAA)
  // Empty (and a log line) when the file is missing or not an image.
  static Image LoadPng(const std::filesystem::path& file);
  // Only the size, from the file's header: an image whose pixels are let go
  // from the start, which a renderer decodes when it first draws it (nothing
  // else reads a picture's pixels). Empty (and a log line) like LoadPng.
  static Image PeekPng(const std::filesystem::path& file);
  // storage, if given, holds the pixels (its room is used when it has enough).
  static Image DecodePng(const unsigned char* bytes, size_t size, std::vector<uint8_t> storage = {});
  bool WritePng(const std::filesystem::path& file) const;  // false (and a log line) on failure
  void FlipRows();                                         // GL read-back comes bottom row first
  // The next smaller level of a mipmap chain: half the size, at least 1x1, each
  // pixel sampled bilinearly at its centre (a 2x2 average where a side is even).
  Image HalfSize(std::vector<uint8_t> storage = {}) const;
};

}  // namespace engine
