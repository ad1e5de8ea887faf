// Writes how a screenshot looks to players with each of the three kinds of
// dichromacy, beside it: SHOT.png gives SHOT-deuteranopia.png,
// SHOT-protanopia.png and SHOT-tritanopia.png.
//   tools/colorblind/simulate SHOT.png [MORE.png ...]
// Each pixel is taken to linear light, through the simulation matrix of the
// kind (full severity), and back to sRGB.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

// One kind of dichromacy: name ends up in the output file's name, and row r of m holds the weights
// of linear red, green and blue that make output channel r. Each row adds up to about 1, so a grey
// pixel stays grey.
struct Kind {
  const char* name;
  Matrix m;
};

// Machado, Oliveira and Fernandes (2009), severity 1.
constexpr Kind KINDS[] = {
    {"deuteranopia", {{{0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f},
                       {-0.011820f, 0.042940f, 0.968881f}}}},
    {"protanopia", {{{0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f},
                     {-0.003882f, -0.048116f, 1.051998f}}}},
    {"tritanopia", {{{1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f},
                     {0.004733f, 0.691367f, 0.303900f}}}},
};

// Undoes the sRGB curve, since the matrices mix light and not encoded bytes. Bytes up to 10 (10 /
// 255 = 0.039) take the straight segment, from 11 (0.043) on the power curve.
float ToLinear(unsigned char c) {
  const float v = c / 255.0f;
  return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

unsigned char ToSrgb(float v) {
  // The negative weights can push a channel out of range: pure blue gives red -0.228 under
  // deuteranopia, which must become 0 before the power and the cast.
  v = std::clamp(v, 0.0f, 1.0f);
  const float s = v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f;
  return static_cast<unsigned char>(std::lround(s * 255.0f));
}

std::string Beside(const std::string& shot, const char* kind) {
  const size_t dot = shot.rfind('.');
  // A dot counts as the start of an extension only when no slash follows it: "a.b/shot" keeps its
  // whole name and gives "a.b/shot-tritanopia.png".
  const std::string stem = dot == std::string::npos || shot.find('/', dot) != std::string::npos ? shot : shot.substr(0, dot);
  return stem + "-" + kind + ".png";
}

bool Simulate(const std::string& shot) {
  int w = 0, h = 0, channels = 0;
  // Asks for three channels whatever the file has, so the i * 3 indexing below holds and alpha is
  // dropped.
  unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &channels, 3);
  if (!pixels) {
    std::fprintf(stderr, "colorblind: cannot read %s\n", shot.c_str());
    return false;
  }
  // Converted once and left unchanged, as each kind starts again from the original colours.
  std::vector<std::array<float, 3>> linear(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < linear.size(); ++i)
    for (int c = 0; c < 3; ++c) linear[i][c] = ToLinear(pixels[i * 3 + c]);
  stbi_image_free(pixels);
  std::vector<unsigned char> out(linear.size() * 3);
  bool ok = true;
  for (const Kind& kind : KINDS) {
    for (size_t i = 0; i < linear.size(); ++i)
      for (int r = 0; r < 3; ++r)
        out[i * 3 + r] = ToSrgb(kind.m[r][0] * linear[i][0] + kind.m[r][1] * linear[i][1] + kind.m[r][2] * linear[i][2]);
    const std::string file = Beside(shot, kind.name);
    if (!stbi_write_png(file.c_str(), w, h, 3, out.data(), w * 3)) {
      std::fprintf(stderr, "colorblind: cannot write %s\n", file.c_str());
      // A failed write is remembered, but the remaining kinds are still tried.
      ok = false;
    } else {
      std::printf("%s\n", file.c_str());
    }
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s SHOT.png [MORE.png ...]\n", argv[0]);
    return 2;
  }
  bool ok = true;
  // Simulate stands left of && so that a shot that failed doesn't keep later ones from being
  // processed.
  for (int i = 1; i < argc; ++i) ok = Simulate(argv[i]) && ok;
  return ok ? 0 : 1;
}
