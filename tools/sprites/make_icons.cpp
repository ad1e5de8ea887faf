// Draws the browser build's icons with the sprite tools' painter: the app
// icons of the web app manifest (any shape and maskable), the touch icon and
// the favicon, into app/web/icons. With --check it draws them again and
// compares them with the files there.
//
//   tools/sprites/make_icons.sh            (writes app/web/icons)
//   make_icons --check app/web/icons       (exit 1 when a file differs)
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "SpriteArt.h"

namespace {

using namespace sprites;
using Bytes = std::vector<unsigned char>;

// The game's emblem on its sky: a gold coin with a white star, the angel's
// halo above it and the demon's horns behind it, on heaven's blue fading to
// hell's violet. full: a square to the edges with the emblem inside the
// middle four fifths (what a maskable icon may be cut to); otherwise a
// rounded square.
Picture Icon(int n, bool full) {
  Painter paint(n, n);
  const float s = n / 512.0f;
  const auto sky = Vertical(Hex(0x8FD3FF), Hex(0x5B2F9E), 0, static_cast<float>(n));
  if (full)
    paint.Fill(RoundedBox(-1, -1, n + 1.0f, n + 1.0f, 0), Hex(0x8FD3FF), sky);
  else
    paint.Fill(RoundedBox(0, 0, static_cast<float>(n), static_cast<float>(n), 96 * s), Hex(0x8FD3FF), sky);
  // Inside the safe circle of a maskable icon (radius 0.4 n) either way.
  const float k = full ? 0.78f : 1.0f;
  const float cx = 256 * s, cy = 292 * s;
  const auto at = [&](float x, float y) { return std::pair<float, float>{cx + (x - 256) * s * k, cy + (y - 292) * s * k}; };
  const float r = s * k;
  const Rgba ink = Hex(0x2E1656);
  for (float side : {-1.0f, 1.0f}) {
    const auto a = at(256 + side * 70, 200), b = at(256 + side * 170, 70), c = at(256 + side * 150, 230);
    paint.Fill(Polygon({a, b, c}), ink);
    const auto a2 = at(256 + side * 84, 196), b2 = at(256 + side * 158, 96), c2 = at(256 + side * 142, 218);
    paint.Fill(Polygon({a2, b2, c2}), Hex(0xD7263D));
  }
  paint.Fill(Ring(cx, cy - 178 * r, 70 * r, 30 * r), ink);
  paint.Fill(Ring(cx, cy - 178 * r, 70 * r, 16 * r), Hex(0xFFE066));
  paint.Fill(Circle(cx, cy, 150 * r), ink);
  paint.Fill(Circle(cx, cy, 136 * r), Hex(0xF5C542), Vertical(Hex(0xFFF8DC), Hex(0xF5C542), cy - 136 * r, cy + 136 * r));
  paint.Fill(Ring(cx, cy, 104 * r, 12 * r), Hex(0xC08A1E));
  paint.Fill(Star(cx, cy + 4 * r, 78 * r, 33 * r), Hex(0xFFFFFF));
  paint.Fill(Circle(cx - 58 * r, cy - 66 * r, 24 * r), Hex(0xFFFFFF, 0.35f));
  return paint.Done();
}

Bytes Png(const Picture& p) {
  Bytes out;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        auto* bytes = static_cast<Bytes*>(context);
        bytes->insert(bytes->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
      },
      &out, p.width, p.height, 4, p.rgba.data(), p.width * 4);
  return out;
}

// An .ico holding one PNG, which every browser reads.
Bytes Ico(const Picture& p) {
  const Bytes png = Png(p);
  const auto u16 = [](Bytes& b, unsigned v) { b.push_back(v & 0xFF); b.push_back((v >> 8) & 0xFF); };
  const auto u32 = [&](Bytes& b, unsigned v) { u16(b, v & 0xFFFF); u16(b, v >> 16); };
  Bytes out;
  u16(out, 0);
  u16(out, 1);  // an icon
  u16(out, 1);  // one picture
  out.push_back(static_cast<unsigned char>(p.width));
  out.push_back(static_cast<unsigned char>(p.height));
  out.push_back(0);  // no palette
  out.push_back(0);
  u16(out, 1);   // planes
  u16(out, 32);  // bits per pixel
  u32(out, static_cast<unsigned>(png.size()));
  u32(out, 6 + 16);
  out.insert(out.end(), png.begin(), png.end());
  return out;
}

struct File {
  std::string name;
  Bytes bytes;
};

std::vector<File> AllIcons() {
  return {{"icon-192.png", Png(Icon(192, false))},
          {"icon-512.png", Png(Icon(512, false))},
          {"icon-maskable-512.png", Png(Icon(512, true))},
          {"apple-touch-icon.png", Png(Icon(180, true))},
          {"favicon.ico", Ico(Icon(32, false))}};
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc > 1 && std::strcmp(argv[1], "--check") == 0;
  const std::filesystem::path dir = argc > (check ? 2 : 1) ? argv[check ? 2 : 1] : "app/web/icons";
  if (!check) std::filesystem::create_directories(dir);
  int bad = 0;
  for (const File& f : AllIcons()) {
    const std::string path = (dir / f.name).string();
    if (check) {
      std::ifstream in(path, std::ios::binary);
      const Bytes kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (kept != f.bytes) {
        std::fprintf(stderr, "make_icons: %s is not what the generator draws: run tools/sprites/make_icons.sh\n",
                     path.c_str());
        ++bad;
      }
      continue;
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(f.bytes.data()), static_cast<std::streamsize>(f.bytes.size()));
    if (!out) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  if (check) return bad ? 1 : 0;
  std::printf("make_icons: %zu icons in %s\n", AllIcons().size(), dir.string().c_str());
  return 0;
}
