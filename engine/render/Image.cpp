/*
 * Turns PNG bytes into four-channel pixel buffers and back, and makes, flips and halves such
 * buffers in memory. Decoding runs through stb_image, whose allocations are redirected to the
 * block functions at the top; the pixels are then copied into the image's own vector and stb's
 * block is released at once. Loading or peeking from a path also stamps the result with its source
 * and a fresh decoding number, which decoding from memory does not. File failures are logged and
 * reported by an empty image or false.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

#ifndef __EMSCRIPTEN__
#include <sys/mman.h>
#endif

namespace engine::detail {
namespace {

// stb_image's own blocks. The large ones are mapped straight from the system
// and unmapped when freed: a picture decoded on a worker thread then leaves
// nothing behind in that thread's heap, which the drawing thread could never
// reuse.
struct alignas(16) BlockHeader {
  // Bytes the caller asked for, without this header; freeing adds the header back to get the
  // mapped length.
  size_t size;
  // Tells PictureFree which system the block came from, since a large block can still come from
  // malloc.
  bool mapped;
};

void* PictureAlloc(size_t size) {
  const size_t total = size + sizeof(BlockHeader);
  void* block = nullptr;
  bool mapped = false;
#ifndef __EMSCRIPTEN__
  // The header counts towards the limit: a request of 65520 bytes plus a 16-byte header is 65536
  // and gets mapped, one byte less goes to malloc.
  constexpr size_t MAPPED_BLOCK_BYTES = 64 * 1024;
  if (total >= MAPPED_BLOCK_BYTES) {
    block = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    mapped = block != MAP_FAILED;
    if (!mapped) block = nullptr;
  }
#endif
  // Reached by small blocks and also by large ones whose mapping failed.
  if (!block) block = std::malloc(total);
  if (!block) return nullptr;
  auto* header = static_cast<BlockHeader*>(block);
  *header = {size, mapped};
  // The caller sees only the memory after the header; PictureFree and PictureRealloc step back by
  // one header to find it, so they accept only pointers made here.
  return header + 1;
}

void PictureFree(void* p) {
  if (!p) return;
  BlockHeader* header = static_cast<BlockHeader*>(p) - 1;
#ifndef __EMSCRIPTEN__
  if (header->mapped) {
    munmap(header, header->size + sizeof(BlockHeader));
    return;
  }
#endif
  std::free(header);
}

void* PictureRealloc(void* p, size_t size) {
  if (!p) return PictureAlloc(size);
  const size_t had = (static_cast<BlockHeader*>(p) - 1)->size;
  // A shrinking block stays where it is and keeps its recorded size, so growing again up to that
  // size costs nothing.
  if (size <= had) return p;
  void* grown = PictureAlloc(size);
  // As with realloc, the old block stays valid and owned by the caller when growing fails.
  if (!grown) return nullptr;
  std::memcpy(grown, p, had);
  PictureFree(p);
  return grown;
}

}  // namespace
}  // namespace engine::detail

// Internal linkage, so another module's copy of stb cannot clash with ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
// These must be defined before stb_image.h is included, and all three together, as each block
// carries our header. The PNG writer has its own allocation macros and does not use them.
#define STBI_MALLOC(size) engine::detail::PictureAlloc(size)
#define STBI_REALLOC(p, size) engine::detail::PictureRealloc(p, size)
#define STBI_FREE(p) engine::detail::PictureFree(p)
// A damaged header may claim any size; nothing the game draws comes near this.
#define STBI_MAX_DIMENSIONS (1 << 13)
#include <stb_image.h>
#define STBIW_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <fstream>

namespace engine {

Image Image::Make(int width, int height, uint32_t rgba) {
  Image image;
  image.width = width;
  image.height = height;
  // Widening before multiplying keeps the byte count out of int arithmetic.
  image.rgba.resize(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    // Red is the top byte of the colour whatever the machine's byte order: 0xFF800040 is stored as
    // FF, 80, 00, 40.
    image.rgba[i] = static_cast<uint8_t>(rgba >> 24);
    image.rgba[i + 1] = static_cast<uint8_t>(rgba >> 16);
    image.rgba[i + 2] = static_cast<uint8_t>(rgba >> 8);
    image.rgba[i + 3] = static_cast<uint8_t>(rgba);
  }
  return image;
}

Image Image::DecodePng(const unsigned char* bytes, size_t size, std::vector<uint8_t> storage) {
  Image image;
  // Only the capacity of the storage matters for a decoded picture: assign below replaces its
  // contents and allocates only if it is too small.
  image.rgba = std::move(storage);
  int channels = 0;
  if (size > static_cast<size_t>(std::numeric_limits<int>::max())) return image;
  // The final 4 makes stb expand every picture to four channels; channels receives the file's own
  // count, which is not used.
  unsigned char* pixels =
      stbi_load_from_memory(bytes, static_cast<int>(size), &image.width, &image.height, &channels, 4);
  if (!pixels) return {};
  image.rgba.assign(pixels, pixels + static_cast<size_t>(image.width) * image.height * 4);
  stbi_image_free(pixels);
  return image;
}

namespace {

// Each decoding of a file gets a number of its own.
uint64_t NextDecoding() {
  // Atomic, so threads decoding at once get different numbers. The first is 1; 0 is not handed
  // out.
  static std::atomic<uint64_t> decodings{0};
  return ++decodings;
}

}  // namespace

Image Image::LoadPng(const std::filesystem::path& file) {
  std::optional<std::string> bytes = Resources::ReadFile(file);
  if (!bytes) {
    Log::Error("render: cannot open the image " + file.string());
    return {};
  }
  Image image = DecodePng(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size());
  if (image.Empty()) {
    Log::Error("render: not a PNG image: " + file.string());
    return image;
  }
  // Set only on success. Loading one file twice gives equal sources but different decoding
  // numbers.
  image.source = file;
  image.decoding = NextDecoding();
  return image;
}

// Reads just the start of the file and fills in the size, source and decoding number, leaving the
// pixels out.
Image Image::PeekPng(const std::filesystem::path& file) {
  // A PNG's signature and its header chunk, which holds the size, come first.
  constexpr size_t HEADER_BYTES = 64;
  unsigned char header[HEADER_BYTES];
  std::ifstream in(file, std::ios::binary);
  in.read(reinterpret_cast<char*>(header), HEADER_BYTES);  // a shorter file reads short
  const std::streamsize got = in.gcount();
  // A file that cannot be opened and an empty one both give zero bytes here.
  if (got <= 0) {
    Log::Error("render: cannot open the image " + file.string());
    return {};
  }
  Image image;
  int channels = 0;
  if (!stbi_info_from_memory(header, static_cast<int>(got), &image.width, &image.height, &channels) ||
      image.Empty()) {
    Log::Error("render: not a PNG image: " + file.string());
    return {};
  }
  image.source = file;
  image.decoding = NextDecoding();
  return image;
}

namespace {
// The context is the vector WritePng passes in; appending keeps the output right however many
// pieces the encoder sends.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<unsigned char>*>(context);
  auto* bytes = static_cast<unsigned char*>(data);
  out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

bool Image::WritePng(const std::filesystem::path& file) const {
  std::vector<unsigned char> bytes;
  // Encoding finishes in memory before the file is opened, so a failure here leaves an existing
  // file untouched. Rows are packed, hence a stride of width * 4.
  if (Empty() || !stbi_write_png_to_func(AppendBytes, &bytes, width, height, 4, rgba.data(), width * 4)) {
    Log::Error("render: cannot encode the image " + file.string());
    return false;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Also catches a file that could not be opened, as writing to it leaves the stream failed.
  if (!out) {
    Log::Error("render: cannot write the image " + file.string());
    return false;
  }
  return true;
}

void Image::FlipRows() {
  const size_t stride = static_cast<size_t>(width) * 4;
  // Swaps rows in place from the outside in. With height 5, rows 0 and 4 then 1 and 3 trade
  // places, and row 2 stays.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(rgba.begin() + y * stride, rgba.begin() + (y + 1) * stride,
                     rgba.begin() + (height - 1 - y) * stride);
}

namespace {

// Where a pixel of the smaller side samples the larger: the two source
// pixels and the weight of the second.
struct Tap {
  int first, second;
  float weight;
};

// Both lengths must be at least 1. Pixel centres are lined up, hence the half-pixel shifts: from 8
// to 4, pixel 0 samples at 0.5 * 2 - 0.5 = 0.5, an even mix of 0 and 1. From 5 to 2, the samples
// fall at 0.75 and 3.25.
std::vector<Tap> Taps(int from, int to) {
  std::vector<Tap> taps(static_cast<size_t>(to));
  const float scale = static_cast<float>(from) / static_cast<float>(to);
  for (int i = 0; i < to; ++i) {
    const float at = std::max(0.0f, (static_cast<float>(i) + 0.5f) * scale - 0.5f);
    const int first = std::min(static_cast<int>(at), from - 1);
    // At the last pixel, second repeats first rather than running past the edge, as when a side of
    // length 1 stays 1.
    taps[static_cast<size_t>(i)] = {first, std::min(first + 1, from - 1), at - static_cast<float>(first)};
  }
  return taps;
}

}  // namespace

Image Image::HalfSize(std::vector<uint8_t> storage) const {
  if (Empty()) return {};
  Image half;
  // A side never drops below 1, so 5 by 1 becomes 2 by 1, and 1 by 1 stays as it is; repeated
  // halving needs its own stopping test.
  half.width = std::max(1, width / 2);
  half.height = std::max(1, height / 2);
  half.rgba = std::move(storage);
  half.rgba.assign(static_cast<size_t>(half.width) * half.height * 4, 0);
  // The weights depend on one axis at a time, so they are worked out once per column and once per
  // row.
  const std::vector<Tap> xs = Taps(width, half.width), ys = Taps(height, half.height);
  for (int y = 0; y < half.height; ++y) {
    const Tap& ty = ys[static_cast<size_t>(y)];
    for (int x = 0; x < half.width; ++x) {
      const Tap& tx = xs[static_cast<size_t>(x)];
      const uint8_t *a = Pixel(tx.first, ty.first), *b = Pixel(tx.second, ty.first);
      const uint8_t *c = Pixel(tx.first, ty.second), *d = Pixel(tx.second, ty.second);
      uint8_t* out = half.Pixel(x, y);
      for (int k = 0; k < 4; ++k) {
        // Blends along x in both rows, then along y between them, each channel by itself, alpha
        // included. With 10, 20 above 30, 41 and both weights 0.5, top is 15, bottom 35.5 and the
        // mix 25.25.
        const float top = a[k] + (b[k] - a[k]) * tx.weight, bottom = c[k] + (d[k] - c[k]) * tx.weight;
        // The cast cuts off the fraction, so adding 0.5 rounds to nearest; a full 255 becomes
        // 255.5 and still fits.
        out[k] = static_cast<uint8_t>(top + (bottom - top) * ty.weight + 0.5f);
      }
    }
  }
  return half;
}

}  // namespace engine
