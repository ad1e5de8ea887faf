// The pictures of the "UI" sprite atlas, drawn from distance functions so
// that every edge is smooth. make_sprites writes them to assets/Atlas/UI; a
// test draws them again and compares them with the committed files.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sprites {

// Channels nominally run from 0 to 1. The type doesn't say whether the colour is premultiplied:
// Fill takes straight colours, while the Painter's own pixels are premultiplied.
struct Rgba {
  float r, g, b, a;
};

// A finished image, four bytes per pixel in the order red, green, blue, alpha, with no padding
// between rows.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // top row first
};

// A signed distance in pixels (negative inside) for a point, y down.
using Shape = std::function<float(float x, float y)>;

// A canvas that starts transparent and is painted from back to front: each Fill lays its shape
// over what is already there, so the order of the calls decides what shows. Done converts the
// result to bytes without changing the canvas.
class Painter {
 public:
  Painter(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, {0, 0, 0, 0}) {}

  // Paints colour over the shape; colourAt, when given, varies it by position.
  void Fill(const Shape& shape, Rgba colour, const std::function<Rgba(float, float)>& colourAt = {}) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        // Distances are measured from the pixel's centre, so a shape with whole-number edges fills
        // whole pixels.
        const float fx = x + 0.5f, fy = y + 0.5f;
        // Turns distance into a one-pixel soft edge: -0.5 or less is fully covered, 0 on the
        // outline is half covered, 0.5 or more is untouched. This relies on shapes returning
        // distances in pixels; a scaled distance would blur or harden the edge.
        const float coverage = std::clamp(0.5f - shape(fx, fy), 0.0f, 1.0f);
        if (coverage <= 0) continue;
        // When colourAt is given it replaces colour entirely, alpha included.
        Rgba c = colourAt ? colourAt(fx, fy) : colour;
        Over(px_[static_cast<size_t>(y) * w_ + x], c, c.a * coverage);
      }
  }

  Picture Done() const {
    Picture p{w_, h_, std::vector<uint8_t>(px_.size() * 4)};
    for (size_t i = 0; i < px_.size(); ++i) {
      const Rgba& c = px_[i];
      const float a = c.a;
      // Stored straight (not premultiplied), as PNG expects.
      p.rgba[i * 4 + 0] = Byte(a > 0 ? c.r / a : 0);
      // A fully transparent pixel has no colour to recover, so it is stored as 0 and the division
      // is skipped.
      p.rgba[i * 4 + 1] = Byte(a > 0 ? c.g / a : 0);
      p.rgba[i * 4 + 2] = Byte(a > 0 ? c.b / a : 0);
      p.rgba[i * 4 + 3] = Byte(a);
    }
    return p;
  }

 private:
  static uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
  // Premultiplied "over".
  static void Over(Rgba& dst, const Rgba& src, float alpha) {
    // src is straight and is multiplied by alpha here; dst already carries its own alpha. alpha is
    // the colour's opacity times the coverage, so src.a isn't read.
    dst.r = src.r * alpha + dst.r * (1 - alpha);
    dst.g = src.g * alpha + dst.g * (1 - alpha);
    dst.b = src.b * alpha + dst.b * (1 - alpha);
    dst.a = alpha + dst.a * (1 - alpha);
  }
  int w_, h_;
  std::vector<Rgba> px_;  // premultiplied
};

// ---- Shapes ----

inline Shape Circle(float cx, float cy, float r) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}
// r is the middle of the band, with half the thickness on either side: radius 31 and thickness 4
// cover radii 29 to 33.
inline Shape Ring(float cx, float cy, float r, float thickness) {
  return [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - thickness * 0.5f; };
}
inline Shape RoundedBox(float x0, float y0, float x1, float y1, float radius) {
  return [=](float x, float y) {
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    // The box is shrunk by the radius, measured as a sharp box, then grown back by it, which
    // rounds the corners. The radius must not exceed half the shorter side; at exactly half, as in
    // BarBackground (38 high, radius 19), the ends are semicircles.
    const float hx = (x1 - x0) * 0.5f - radius, hy = (y1 - y0) * 0.5f - radius;
    const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
  };
}
// A convex polygon, its corners in either order.
inline Shape Polygon(std::vector<std::pair<float, float>> pts) {
  // Twice the signed area; only its sign matters. It tells which way the corners run, so that side
  // can turn each edge's normal outward.
  float area = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    auto [ax, ay] = pts[i];
    auto [bx, by] = pts[(i + 1) % pts.size()];
    area += ax * by - bx * ay;
  }
  const float side = area > 0 ? 1.0f : -1.0f;
  return [pts, side](float x, float y) {
    float d = -1e9f;
    for (size_t i = 0; i < pts.size(); ++i) {
      auto [ax, ay] = pts[i];
      auto [bx, by] = pts[(i + 1) % pts.size()];
      // The outward normal of the edge, whichever way the corners run.
      float nx = (by - ay) * side, ny = -(bx - ax) * side;
      const float len = std::hypot(nx, ny);
      // The largest distance to any edge line wins, so a point is inside only when it is behind
      // every edge. That is why the polygon must be convex. Neighbouring corners must differ, or
      // len would be 0.
      d = std::max(d, ((x - ax) * nx + (y - ay) * ny) / len);
    }
    return d;
  };
}
inline Shape Star(float cx, float cy, float outer, float inner, int points = 5) {
  return [=](float x, float y) {
    // Distance to the star outline, approximated by its edges' half-planes per sector.
    const float pi = 3.14159265f;
    float a = std::atan2(x - cx, -(y - cy));  // 0 at the top, clockwise
    const float sector = 2 * pi / points;
    // Folds all sectors onto the one around the top tip. Adding a full turn keeps fmod's argument
    // positive. With five points a sector is 72 degrees, so 100 becomes 496 mod 72 - 36 = 28
    // degrees past its nearest tip.
    a = std::fmod(a + 2 * pi + sector * 0.5f, sector) - sector * 0.5f;
    const float r = std::hypot(x - cx, y - cy);
    // Taking the angle's absolute value mirrors the sector, leaving a single edge to measure. In
    // these coordinates py grows towards the tip.
    const float px = r * std::sin(std::fabs(a)), py = r * std::cos(a);
    // The edge from the tip (0, outer) to the inner corner.
    const float ix = inner * std::sin(sector * 0.5f), iy = inner * std::cos(sector * 0.5f);
    float ex = ix, ey = iy - outer;
    const float len = std::hypot(ex, ey);
    // The edge runs from the tip down to the inner corner, so ey is negative and this normal
    // points away from the centre. It needs the inner corner to lie lower than the tip.
    const float nx = -ey / len, ny = ex / len;
    return (px - 0) * nx + (py - outer) * ny;
  };
}
inline Shape Union(Shape a, Shape b) {
  // The nearer shape decides. Both shapes are captured by value, so the result can outlive the
  // arguments.
  return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
inline Shape Subtract(Shape a, Shape b) {
  // Negating b swaps its inside and outside, and the maximum keeps only what lies in both: a
  // without b.
  return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

inline Rgba Hex(uint32_t rgb, float a = 1) {
  // Red is the highest of the three bytes: 0xF5C542 gives 245, 197 and 66, each over 255. Alpha
  // isn't part of the number and comes separately.
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}
inline Rgba Mix(Rgba a, Rgba b, float t) {
  // Blends all four channels without limiting t, so callers keep it within 0 and 1, as Vertical
  // does.
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// A top-to-bottom gradient over [y0, y1].
inline std::function<Rgba(float, float)> Vertical(Rgba top, Rgba bottom, float y0, float y1) {
  // Above y0 and below y1 the end colours simply continue. The two must differ, as their
  // difference is the divisor.
  return [=](float, float y) { return Mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

// ---- The sprites ----

struct Palette {
  Rgba light, main, dark, accent;
};
inline Palette AngelPalette() { return {Hex(0xFFF8DC), Hex(0xF5C542), Hex(0xC08A1E), Hex(0x8FD3FF)}; }
inline Palette DemonPalette() { return {Hex(0xFF8A8A), Hex(0xC2182B), Hex(0x4A0A12), Hex(0x8A3FD1)}; }
inline Palette HairPalette() { return {Hex(0xF3E3FF), Hex(0xB084E8), Hex(0x5B3A8C), Hex(0xFFD1E8)}; }

inline Picture Coin(const Palette& p, bool halo, bool horns) {
  const int n = 128;
  Painter paint(n, n);
  // Halo and horns go first so that the disc covers their lower parts: the halo reaches down to y
  // = 45, while the disc's top is at 32.
  if (halo) paint.Fill(Ring(64, 23, 19, 6), p.accent);
  if (horns) {
    paint.Fill(Polygon({{30, 48}, {20, 10}, {50, 38}}), p.dark);
    paint.Fill(Polygon({{78, 38}, {108, 10}, {98, 48}}), p.dark);
  }
  paint.Fill(Circle(64, 78, 46), p.dark);
  // Radius 41 over the dark 46 leaves a rim 5 pixels wide. The gradient spans exactly this disc,
  // 78 - 41 = 37 to 78 + 41 = 119.
  paint.Fill(Circle(64, 78, 41), p.main, Vertical(p.light, p.main, 37, 119));
  paint.Fill(Ring(64, 78, 31, 4), p.dark);
  paint.Fill(Star(64, 78, 20, 9), p.light);
  return paint.Done();
}

inline Picture Panel() {
  Painter paint(96, 96);
  paint.Fill(RoundedBox(2, 2, 94, 94, 24), Hex(0xFFFFFF));
  return paint.Done();
}

inline Picture Button() {
  Painter paint(128, 64);
  // The shadow ends at y = 62 and the face at 56, so 6 pixels of it show below the button.
  paint.Fill(RoundedBox(2, 6, 126, 62, 24), Hex(0x000000, 0.25f));
  paint.Fill(RoundedBox(2, 2, 126, 56, 24), Hex(0xFFFFFF), Vertical(Hex(0xFFFFFF), Hex(0xD8D8D8), 2, 56));
  return paint.Done();
}

inline Picture Dot() {
  Painter paint(64, 64);
  paint.Fill(Circle(32, 32, 30), Hex(0xFFFFFF));
  return paint.Done();
}

inline Picture White() {
  Painter paint(8, 8);
  // A constant distance far inside covers every pixel fully, leaving no soft edge at the picture's
  // border.
  paint.Fill([](float, float) { return -10.0f; }, Hex(0xFFFFFF));
  return paint.Done();
}

inline Picture BarBackground() {
  Painter paint(256, 40);
  paint.Fill(RoundedBox(1, 1, 255, 39, 19), Hex(0x2B2B33, 0.85f));
  return paint.Done();
}

inline Picture BarFill() {
  Painter paint(256, 40);
  // Drawn on a canvas of the background's size but 3 pixels further in on each side, so a rim of
  // the background shows when both are laid on each other.
  paint.Fill(RoundedBox(4, 4, 252, 36, 16), Hex(0xFFFFFF), Vertical(Hex(0xFFFFFF), Hex(0xCFCFCF), 4, 36));
  return paint.Done();
}

inline Picture Key() {
  Painter paint(96, 96);
  Rgba gold = Hex(0xF5C542), dark = Hex(0x9A6B12);
  paint.Fill(Ring(30, 48, 16, 9), dark);
  paint.Fill(RoundedBox(42, 43, 88, 53, 3), dark);
  paint.Fill(RoundedBox(70, 50, 78, 66, 2), dark);
  paint.Fill(RoundedBox(82, 50, 88, 62, 2), dark);
  // The gold goes on after all the dark parts, so ring and shaft join without a dark line between
  // them. Thickness 5 over 9 leaves 2 pixels of outline on either side of the ring.
  paint.Fill(Ring(30, 48, 16, 5), gold);
  paint.Fill(RoundedBox(44, 45, 86, 51, 2), gold);
  return paint.Done();
}

inline Picture StarIcon() {
  Painter paint(96, 96);
  paint.Fill(Star(48, 52, 44, 19), Hex(0xC08A1E));
  paint.Fill(Star(48, 52, 38, 16), Hex(0xFFE066), Vertical(Hex(0xFFF6B0), Hex(0xF5C542), 10, 90));
  return paint.Done();
}

// A sprite's name and the function that draws it. Nothing is painted until draw is called, so
// listing the sprites is cheap.
struct Entry {
  std::string name;
  std::function<Picture()> draw;
};

// Each screen's own sprites live in a file of its own under art/, included at the end.
inline std::vector<Entry> HudSprites();
inline std::vector<Entry> MainSprites();
inline std::vector<Entry> GameOverSprites();
inline std::vector<Entry> ShopSprites();
inline std::vector<Entry> SpinSprites();
inline std::vector<Entry> DailySprites();

// Every sprite of the atlas "UI", by name.
inline std::vector<Entry> AllSprites() {
  std::vector<Entry> out{
      {"jinbi_1", [] { return Coin(AngelPalette(), false, false); }},
      {"jinbi_2", [] { return Coin(DemonPalette(), false, false); }},
      {"jinbi_tianshi", [] { return Coin(AngelPalette(), true, false); }},
      {"jinbi_emo", [] { return Coin(DemonPalette(), false, true); }},
      {"white", White},
      {"panel", Panel},
      {"button", Button},
      {"dot", Dot},
      {"bar_bg", BarBackground},
      {"bar_fill", BarFill},
      {"key", Key},
      {"star", StarIcon},
  };
  // The screens' sprites follow the shared ones in this order. Names aren't checked for duplicates
  // here, so a new sprite needs a name of its own. Each returned list lives until its inner loop
  // ends, which lets its entries be moved out.
  for (auto* screenSprites : {HudSprites, MainSprites, GameOverSprites, ShopSprites, SpinSprites, DailySprites})
    for (Entry& e : screenSprites()) out.push_back(std::move(e));
  return out;
}

}  // namespace sprites

#include "art/hud.h"
#include "art/main.h"
#include "art/gameover.h"
#include "art/shop.h"
#include "art/spin.h"
#include "art/daily.h"
