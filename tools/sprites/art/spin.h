// The sprites of the loading screen, the settings screen and the tuning panel:
// the sky and clouds behind the title, the angel and demon emblems, the loading
// bar, the toggles and their icons, the panels and fields. Plates are drawn at
// the size they are shown. Included at the end of SpriteArt.h.
#pragma once
#include <cmath>
#include <vector>

namespace sprites {
namespace spin_art {

// The main screen's angel sky, top to bottom; stretched over the whole screen.
inline Picture Sky() {
  Painter paint(8, 512);
  paint.Fill(RoundedBox(-4, -4, 12, 516, 0), Hex(0x8FD3FF), Vertical(Hex(0x8FD3FF), Hex(0xE8F7FF), 0, 512));
  return paint.Done();
}

// A soft cloud of overlapping puffs on a flat base.
inline Picture Cloud() {
  Painter paint(360, 160);
  const Rgba shade = Hex(0xCFE6F7), white = Hex(0xFFFFFF);
  Shape puffs = Union(Union(Circle(110, 92, 52), Circle(190, 70, 64)), Union(Circle(262, 96, 46), RoundedBox(60, 96, 312, 146, 25)));
  paint.Fill([puffs](float x, float y) { return puffs(x, y - 6); }, shade);
  paint.Fill(puffs, white, Vertical(white, Hex(0xF1F8FF), 10, 146));
  return paint.Done();
}

// A pair of wings behind an emblem: feathered (rows of rounded tips) or bat-like (scalloped).
inline Shape Wing(float cx, float cy, float side, bool feathered) {
  if (feathered) {
    // Feathers fanning out and down from the shoulder, the outer ones smaller.
    Shape wing = Circle(cx + side * 50, cy - 34, 34);
    for (int i = 0; i < 5; ++i)
      wing = Union(wing, Circle(cx + side * (56 + 18 * i), cy - 36 + 14 * i, 32 - 4 * i));
    return wing;
  }
  Shape body = Polygon({{cx + side * 40, cy - 36}, {cx + side * 128, cy - 58}, {cx + side * 120, cy + 34}, {cx + side * 44, cy + 20}});
  for (int i = 0; i < 3; ++i) body = Subtract(body, Circle(cx + side * (62 + 26 * i), cy + 40, 16));
  return body;
}

// A round emblem with its side's wings, and a halo or horns on top.
inline Picture Emblem(bool angel) {
  Painter paint(300, 260);
  const float cx = 150, cy = 140;
  const Rgba ink = angel ? Hex(0x8A5A00) : Hex(0x1E0208);
  const Rgba wingFill = angel ? Hex(0xFFFFFF) : Hex(0x3A1030);
  for (float side : {-1.0f, 1.0f}) {
    Shape wing = Wing(cx, cy, side, angel);
    paint.Fill([wing](float x, float y) { return wing(x, y) - 5; }, ink);
    paint.Fill(wing, wingFill, Vertical(wingFill, angel ? Hex(0xD8ECFF) : Hex(0x6A2C91), cy - 60, cy + 50));
  }
  paint.Fill(Circle(cx, cy + 6, 70), Hex(0x000000, 0.18f));
  paint.Fill(Circle(cx, cy, 70), ink);
  if (angel)
    paint.Fill(Circle(cx, cy, 64), Hex(0xF5C542), Vertical(Hex(0xFFF4B0), Hex(0xE0A21A), cy - 64, cy + 64));
  else
    paint.Fill(Circle(cx, cy, 64), Hex(0xC2182B), Vertical(Hex(0xFF6A6A), Hex(0x5A0612), cy - 64, cy + 64));
  paint.Fill(Star(cx, cy + 4, 38, 16), angel ? Hex(0xFFFFFF) : Hex(0xFFD34D));
  if (angel) {
    paint.Fill(Ring(cx, 40, 30, 16), ink);
    paint.Fill(Ring(cx, 40, 30, 9), Hex(0xFFE066));
  } else {
    for (float side : {-1.0f, 1.0f}) {
      paint.Fill(Polygon({{cx + side * 22, 84}, {cx + side * 66, 10}, {cx + side * 60, 90}}), ink);
      paint.Fill(Polygon({{cx + side * 28, 80}, {cx + side * 62, 22}, {cx + side * 56, 84}}), Hex(0xD7263D));
    }
  }
  paint.Fill(Circle(cx - 24, cy - 28, 14), Hex(0xFFFFFF, 0.35f));
  return paint.Done();
}

// The loading bar's trough and its gold fill (cut by the image's horizontal fill).
inline Picture BarTrough() {
  Painter paint(780, 84);
  hud::DropShadow(paint, 4, 4, 776, 72, 32, 6);
  paint.Fill(RoundedBox(4, 4, 776, 72, 32), Hex(0x2E1656));
  paint.Fill(RoundedBox(9, 9, 771, 67, 27), Hex(0x4A3F63), Vertical(Hex(0x2A2240), Hex(0x5A4E78), 9, 67));
  return paint.Done();
}
inline Picture BarGold() {
  Painter paint(750, 46);
  paint.Fill(RoundedBox(1, 1, 749, 45, 22), Hex(0xF7C21C), Vertical(Hex(0xFFF4A8), Hex(0xD48A00), 1, 45));
  paint.Fill(RoundedBox(14, 6, 736, 18, 6), Hex(0xFFFFFF, 0.45f));
  return paint.Done();
}

// A toggle: a pill with its knob at the left (off, grey) or the right (on, green).
inline Picture Toggle(bool on) {
  Painter paint(300, 132);
  hud::DropShadow(paint, 6, 6, 294, 118, 56, 5);
  paint.Fill(RoundedBox(6, 6, 294, 118, 56), on ? Hex(0x1E6B3A) : Hex(0x5C5566));
  paint.Fill(RoundedBox(11, 11, 289, 113, 51), on ? Hex(0x4CCB6E) : Hex(0xB9B3C2),
             on ? Vertical(Hex(0x7EE39A), Hex(0x2FA652), 11, 113) : Vertical(Hex(0xD6D1DD), Hex(0x9A93A6), 11, 113));
  const float knob = on ? 232 : 68;
  paint.Fill(Circle(knob, 66, 46), Hex(0x000000, 0.2f));
  paint.Fill(Circle(knob, 62, 46), Hex(0xFFFFFF), Vertical(Hex(0xFFFFFF), Hex(0xE2DEE8), 16, 108));
  return paint.Done();
}

// A music note: two heads joined by a beam.
inline Picture Note() {
  Painter paint(120, 120);
  const Rgba ink = Hex(0x2E1656);
  paint.Fill(Circle(34, 90, 18), ink);
  paint.Fill(Circle(86, 78, 18), ink);
  paint.Fill(RoundedBox(44, 22, 54, 90, 4), ink);
  paint.Fill(RoundedBox(96, 10, 106, 78, 4), ink);
  paint.Fill(Polygon({{44, 22}, {106, 10}, {106, 32}, {44, 44}}), ink);
  paint.Fill(Circle(30, 86, 6), Hex(0xFFFFFF, 0.35f));
  return paint.Done();
}

// A phone shaking: the handset between two pairs of arcs.
inline Picture Vibe() {
  Painter paint(120, 120);
  const Rgba ink = Hex(0x2E1656);
  paint.Fill(RoundedBox(38, 14, 82, 106, 10), ink);
  paint.Fill(RoundedBox(44, 24, 76, 90, 4), Hex(0x9FD8FF));
  paint.Fill(Circle(60, 98, 4), Hex(0x9FD8FF));
  for (float side : {-1.0f, 1.0f}) {
    const float cx = 60 + side * 4;
    for (float r : {36.0f, 50.0f}) {
      Shape arc = Ring(cx, 60, r, 6);
      paint.Fill([arc, side, cx](float x, float y) { return std::max(arc(x, y), (cx - x) * side + 22); }, ink);
    }
  }
  return paint.Done();
}

// A gear with a hole, for the main screen's settings button.
inline Picture Gear() {
  Painter paint(110, 110);
  const float cx = 55, cy = 55;
  Shape gear = Circle(cx, cy, 34);
  for (int i = 0; i < 8; ++i) {
    const float a = i * 3.14159265f / 4;
    const float s = std::sin(a), c = std::cos(a);
    auto at = [&](float u, float v) { return std::pair<float, float>{cx + u * c - v * s, cy + u * s + v * c}; };
    gear = Union(gear, Polygon({at(28, -10), at(48, -8), at(48, 8), at(28, 10)}));
  }
  Shape body = Subtract(gear, Circle(cx, cy, 14));
  paint.Fill([body](float x, float y) { return body(x, y - 4); }, Hex(0x000000, 0.2f));
  paint.Fill([body](float x, float y) { return body(x, y) - 4; }, Hex(0x2E1656));
  paint.Fill(body, Hex(0xB7A6D6), Vertical(Hex(0xE6DDF6), Hex(0x8C7BA0), 8, 102));
  return paint.Done();
}

// The round close button: a red disc with a white cross.
inline Picture Close() {
  Painter paint(120, 120);
  paint.Fill(Circle(60, 64, 52), Hex(0x000000, 0.2f));
  paint.Fill(Circle(60, 58, 52), Hex(0x5A0612));
  paint.Fill(Circle(60, 58, 46), Hex(0xD7263D), Vertical(Hex(0xFF6A6A), Hex(0xB3162A), 12, 104));
  for (float side : {-1.0f, 1.0f})
    paint.Fill(Polygon({{60 - 24 * side, 30}, {60 + 28 * side, 82}, {60 + 22 * side, 88}, {60 - 30 * side, 36}}), Hex(0xFFFFFF));
  return paint.Done();
}

}  // namespace spin_art

// Every sprite of this file, by name in the atlas "UI".
inline std::vector<Entry> SpinSprites() {
  using namespace spin_art;
  static const hud::PlateSpec plates[] = {
      {"cheat_panel", 960, 1640, 56, 0x5E86A8, 0xFFFFFF, 0xE3F3FF},
      {"cheat_field", 440, 116, 28, 0x8C7BA0, 0xFFFFFF, 0xF4F0FA},
      {"cheat_ok", 180, 116, 36, 0x9A5A00, 0xFFE680, 0xF5A623},
      {"setting_panel", 880, 820, 56, 0x5E86A8, 0xFFFFFF, 0xE3F3FF},
      {"setting_row", 760, 200, 40, 0xB8AACB, 0xFBF8FF, 0xEDE6F6},
      {"setting_button", 220, 196, 44, 0x7A6A52, 0xFFFFFF, 0xE2D6C2},
      {"loading_plate", 940, 240, 60, 0x2E1656, 0xA77BEA, 0x5B2F9E},
  };
  std::vector<Entry> out;
  hud::AddPlates(out, std::begin(plates), std::end(plates));
  out.push_back({"loading_sky", Sky});
  out.push_back({"loading_cloud", Cloud});
  out.push_back({"loading_angel", [] { return Emblem(true); }});
  out.push_back({"loading_demon", [] { return Emblem(false); }});
  out.push_back({"loading_bar_bg", BarTrough});
  out.push_back({"loading_bar_fill", BarGold});
  out.push_back({"setting_toggle_on", [] { return Toggle(true); }});
  out.push_back({"setting_toggle_off", [] { return Toggle(false); }});
  out.push_back({"setting_music", Note});
  out.push_back({"setting_vibrate", Vibe});
  out.push_back({"setting_gear", Gear});
  out.push_back({"setting_close", Close});
  return out;
}

}  // namespace sprites
