// Writes every sprite of the "UI" atlas to assets/Atlas/UI/<name>.png.
// Run from the repository root: tools/sprites/make_sprites.sh
#include <cstdio>
#include <filesystem>
#include <string>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "SpriteArt.h"

// Draws and writes one sprite at a time, so a failed write returns 1 with the earlier files
// already on disk. A first argument replaces the default output directory.
int main(int argc, char** argv) {
  const std::filesystem::path dir = argc > 1 ? argv[1] : "assets/Atlas/UI";
  std::filesystem::create_directories(dir);
  int written = 0;
  for (const sprites::Entry& e : sprites::AllSprites()) {
    sprites::Picture p = e.draw();
    const std::string file = (dir / (e.name + ".png")).string();
    // Rows are packed at four bytes a pixel, so the stride is width * 4: 3120 for the 780-wide bar
    // trough. A zero result means failure.
    if (!stbi_write_png(file.c_str(), p.width, p.height, 4, p.rgba.data(), p.width * 4)) {
      std::fprintf(stderr, "make_sprites: cannot write %s\n", file.c_str());
      return 1;
    }
    ++written;
  }
  std::printf("make_sprites: %d sprites in %s\n", written, dir.string().c_str());
  return 0;
}
