// The main screen's and the rating question's sprites: the battle screen's
// rounded plates, each drawn at the size it is shown (images are not sliced,
// so a stretched corner would lose its roundness), and their small icons.
// Included at the end of SpriteArt.h, after the battle screen's sprites.
#pragma once
#include <vector>

namespace sprites {
namespace main_art {

// A level mark: a disc with a dark rim, drawn white so the screen's colour tints it.
inline Picture Mark(uint32_t rim, float rimWidth) {
  Painter paint(100, 100);
  paint.Fill(Circle(50, 53, 44), Hex(0x000000, 0.2f));
  paint.Fill(Circle(50, 49, 44), Hex(rim));
  paint.Fill(Circle(50, 49, 44 - rimWidth), Hex(0xFFFFFF), Vertical(Hex(0xFFFFFF), Hex(0xE4E4EC), 10, 90));
  return paint.Done();
}

inline Picture CurrentRing() {
  Painter paint(140, 140);
  paint.Fill(Ring(70, 70, 58, 16), Hex(0xFFD34D, 0.35f));
  paint.Fill(Ring(70, 70, 58, 8), Hex(0xFFD34D));
  paint.Fill(Ring(70, 70, 58, 2), Hex(0xFFF6B0));
  return paint.Done();
}

inline Picture Line() {
  Painter paint(640, 20);
  paint.Fill(RoundedBox(1, 4, 639, 16, 6), Hex(0x6A2C91, 0.45f));
  return paint.Done();
}

// A play triangle with round corners: white in the interface's ink outline, like the bold texts.
inline Picture Play(int n) {
  Painter paint(n, n);
  const float k = n / 64.0f;
  auto tri = Polygon({{20 * k, 12 * k}, {52 * k, 32 * k}, {20 * k, 52 * k}});
  paint.Fill([tri, k](float x, float y) { return tri(x, y) - 7 * k; }, Hex(0x2E1656));
  paint.Fill([tri, k](float x, float y) { return tri(x, y) - 2 * k; }, Hex(0xFFFFFF));
  return paint.Done();
}

// The rewarded-advertisement badge: a little screen with a play sign.
inline Picture AdBadge() {
  Painter paint(80, 80);
  paint.Fill(RoundedBox(4, 12, 76, 68, 12), Hex(0x231A24));
  paint.Fill(RoundedBox(8, 16, 72, 64, 9), Hex(0xFFFFFF));
  paint.Fill(Polygon({{32, 27}, {52, 40}, {32, 53}}), Hex(0xD7263D));
  paint.Fill(RoundedBox(26, 68, 54, 74, 3), Hex(0x231A24));
  return paint.Done();
}

// A shopping bag: body, folded top and two handles.
inline Picture Bag() {
  Painter paint(96, 96);
  paint.Fill(Ring(48, 32, 16, 6), Hex(0x4A2C6A));
  paint.Fill(RoundedBox(14, 32, 82, 90, 10), Hex(0x4A2C6A));
  paint.Fill(RoundedBox(19, 37, 77, 85, 7), Hex(0xFF7BAC), Vertical(Hex(0xFF9CC2), Hex(0xE0507F), 37, 85));
  paint.Fill(Circle(34, 46, 4), Hex(0x4A2C6A));
  paint.Fill(Circle(62, 46, 4), Hex(0x4A2C6A));
  paint.Fill(Star(48, 66, 12, 5), Hex(0xFFF6B0));
  return paint.Done();
}

inline Picture Halo() {
  Painter paint(96, 64);
  paint.Fill(Ring(48, 32, 30, 12), Hex(0xC08A1E));
  paint.Fill(Ring(48, 32, 30, 7), Hex(0xFFE066));
  return paint.Done();
}

// Two curved horns, each a chain of discs along a curve from a wide base to a
// sharp tip that bends outwards.
inline Shape Horn(float baseX, float side) {
  return [=](float x, float y) {
    float d = 1e9f;
    for (int i = 0; i <= 24; ++i) {
      const float t = i / 24.0f;
      const float cx = baseX + side * (4 * t + 16 * t * t), cy = 56 - 48 * t;
      d = std::min(d, std::hypot(x - cx, y - cy) - (11 - 10 * t));
    }
    return d;
  };
}

inline Picture Horns() {
  Painter paint(96, 64);
  for (float side : {-1.0f, 1.0f}) {
    const Shape horn = Horn(48 + side * 20, side);
    paint.Fill([horn](float x, float y) { return horn(x, y) - 3; }, Hex(0x231A24));
    paint.Fill(horn, Hex(0xD7263D), Vertical(Hex(0xFF6B6B), Hex(0xA3122A), 8, 64));
  }
  return paint.Done();
}

}  // namespace main_art

// Every sprite of this file, by name in the atlas "UI".
inline std::vector<Entry> MainSprites() {
  using namespace main_art;
  // Bright gold for the calls to action, the sides' colours for their ads,
  // warm neutrals for what is secondary.
  static const hud::PlateSpec plates[] = {
      {"main_ad_angel", 300, 176, 40, 0x2F6FA8, 0xB5E6FF, 0x4FA8E8, 1},
      {"main_ad_demon", 300, 176, 40, 0x3D1657, 0xB77AE8, 0x6A2C91, 1},
      {"main_start", 720, 216, 64, 0x9A5A00, 0xFFE680, 0xF5A623, 1},
      {"main_shop", 220, 196, 44, 0x7A6A52, 0xFFFFFF, 0xE2D6C2, 1},
      {"main_level_panel", 820, 196, 56, 0x8C7BA0, 0xFFFFFF, 0xEDE6F6, 0.85f},
      {"main_tip_panel", 820, 520, 48, 0x7A6A52, 0xFFFFFF, 0xF4EDE1, 1},
      {"main_ok", 320, 156, 44, 0x9A5A00, 0xFFE680, 0xF5A623, 1},
      {"rate_panel", 880, 780, 56, 0x5E86A8, 0xFFFFFF, 0xE3F3FF, 1},
      {"rate_yes", 360, 176, 48, 0x9A5A00, 0xFFE680, 0xF5A623, 1},
      {"rate_no", 360, 176, 48, 0x7A6A52, 0xF7F1E8, 0xD9CBB5, 1},
  };
  std::vector<Entry> out;
  hud::AddPlates(out, std::begin(plates), std::end(plates));
  out.push_back({"main_mark", [] { return Mark(0x8C7BA0, 6); }});
  out.push_back({"main_mark_bonus", [] { return Mark(0xE0A800, 10); }});
  out.push_back({"main_current", CurrentRing});
  out.push_back({"main_line", Line});
  out.push_back({"main_play", [] { return Play(72); }});
  out.push_back({"main_ad_badge", AdBadge});
  out.push_back({"main_bag", Bag});
  out.push_back({"main_halo", Halo});
  out.push_back({"main_horns", Horns});
  return out;
}

}  // namespace sprites
