// The battle screen's sprites: coin counters, the level plate, the balance bar
// and its two fills, key slots, the chosen-side banners and the hint plates.
// Included at the end of SpriteArt.h, whose painter and shapes they use.
#pragma once
#include <vector>

namespace sprites {
namespace hud {

// A soft drop shadow: a few widening, fading copies of the plate, offset down.
inline void DropShadow(Painter& paint, float x0, float y0, float x1, float y1, float radius, float drop) {
  for (int i = 3; i >= 1; --i) {
    const float spread = 2.0f * i;
    paint.Fill(RoundedBox(x0 - spread + 2, y0 + drop - spread + 2, x1 + spread - 2, y1 + drop + spread - 2, radius + spread),
               Hex(0x000000, 0.10f));
  }
}

// A rounded plate: shadow, a 4 px outline, a top-to-bottom gradient and a
// light gloss along its upper half.
inline Picture Plate(int w, int h, float radius, Rgba outline, Rgba top, Rgba bottom) {
  Painter paint(w, h);
  const float x0 = 6, y0 = 4, x1 = w - 6.0f, y1 = h - 12.0f;
  DropShadow(paint, x0, y0, x1, y1, radius, 6);
  paint.Fill(RoundedBox(x0, y0, x1, y1, radius), outline);
  paint.Fill(RoundedBox(x0 + 4, y0 + 4, x1 - 4, y1 - 4, radius - 4), top, Vertical(top, bottom, y0 + 4, y1 - 4));
  const float mid = (y0 + y1) * 0.5f;
  paint.Fill(RoundedBox(x0 + 14, y0 + 8, x1 - 14, mid, std::min(radius - 8, (mid - y0 - 8) * 0.5f)),
             Hex(0xFFFFFF, 0.22f));
  return paint.Done();
}

inline Picture CounterAngel() { return Plate(300, 112, 40, Hex(0x7A4A00), Hex(0xFFF6D0), Hex(0xF2C14E)); }
inline Picture CounterDemon() { return Plate(300, 112, 40, Hex(0x1E0208), Hex(0xB3263A), Hex(0x4E0814)); }
inline Picture LevelPlate() { return Plate(400, 124, 44, Hex(0x2E1656), Hex(0xA77BEA), Hex(0x5B2F9E)); }
inline Picture HintPlate() { return Plate(760, 140, 40, Hex(0x1B1430, 0.9f), Hex(0x3A2C66, 0.85f), Hex(0x1F173D, 0.85f)); }

// The bar's frame: a dark trough with an outline; the fills sit in its inside
// (8 px in from every edge) and a bright notch marks the neutral middle.
inline Picture BarFrame() {
  const int w = 820, h = 84;
  Painter paint(w, h);
  DropShadow(paint, 4, 4, w - 4.0f, h - 12.0f, 34, 6);
  paint.Fill(RoundedBox(4, 4, w - 4.0f, h - 12.0f, 34), Hex(0x20172F));
  paint.Fill(RoundedBox(8, 8, w - 8.0f, h - 16.0f, 30), Hex(0x3B3150), Vertical(Hex(0x2A2240), Hex(0x4A3F63), 8, h - 16.0f));
  return paint.Done();
}

// One half of the bar's fill. The end at the bar's middle is square so the
// two halves meet; the outer end is round like the frame.
// The demon half carries dark slanted teeth, the angel half stays smooth, so the
// two read apart by pattern as well as by colour.
inline Picture BarHalf(Rgba light, Rgba main, Rgba dark, bool roundRight, bool teeth) {
  const int w = 400, h = 60;
  Painter paint(w, h);
  const float r = h * 0.5f;
  Shape body = roundRight ? Union(RoundedBox(0, 0, w, h, r), RoundedBox(0, 0, w - r, h, 0))
                          : Union(RoundedBox(0, 0, w, h, r), RoundedBox(r, 0, w, h, 0));
  paint.Fill(body, main, Vertical(light, dark, 0, h));
  if (teeth) {
    for (float x = 18; x < w - 18; x += 44) {
      Shape tooth = Polygon({{x, h - 2.0f}, {x + 22, h - 2.0f}, {x + 34, 8}, {x + 12, 8}});
      paint.Fill([=](float px, float py) { return std::max(tooth(px, py), body(px, py)); }, Hex(0x2A0008, 0.55f));
    }
  }
  Shape gloss = roundRight ? Union(RoundedBox(0, 6, w - 16.0f, 22, 8), RoundedBox(0, 6, w - 40.0f, 22, 0))
                           : Union(RoundedBox(16, 6, w, 22, 8), RoundedBox(40, 6, w, 22, 0));
  paint.Fill(gloss, Hex(0xFFFFFF, 0.35f));
  return paint.Done();
}
// Angel fills the bar's left half and demon its right (the windows' side table):
// each half's round end is its outer one.
inline Picture BarAngel() { return BarHalf(Hex(0xFFF4A8), Hex(0xF7C21C), Hex(0xD48A00), false, false); }
inline Picture BarDemon() { return BarHalf(Hex(0xC23A5A), Hex(0x8E1230), Hex(0x3A0414), true, true); }

inline Picture KeySlot() {
  Painter paint(96, 96);
  paint.Fill(Circle(48, 50, 42), Hex(0x000000, 0.15f));
  paint.Fill(Ring(48, 46, 38, 6), Hex(0xFFFFFF, 0.8f));
  paint.Fill(Circle(48, 46, 35), Hex(0x20172F, 0.35f));
  return paint.Done();
}

// The banner of the chosen side: a ribbon with notched tails, the side's
// colours and its mark (a halo above, or two horns).
inline Picture Banner(const Palette& p, Rgba outline, bool halo) {
  const int w = 680, h = 200;
  Painter paint(w, h);
  const float top = 56, bottom = 176;
  const float mid = (top + bottom) * 0.5f + 16;
  // Each tail is a block with a triangular notch cut from its outer end.
  Shape tailL = Subtract(RoundedBox(10, top + 26, 130, bottom + 14, 4),
                         Polygon({{0, top + 20}, {52, mid}, {0, bottom + 20}}));
  Shape tailR = Subtract(RoundedBox(w - 130.0f, top + 26, w - 10.0f, bottom + 14, 4),
                         Polygon({{w + 0.0f, top + 20}, {w - 52.0f, mid}, {w + 0.0f, bottom + 20}}));
  paint.Fill(tailL, outline);
  paint.Fill(tailR, outline);
  if (halo) {
    // Angel: a scalloped, cloud-like rim.
    for (float x = 100; x < w - 90; x += 48) {
      paint.Fill(Circle(x, top + 2, 20), outline);
      paint.Fill(Circle(x, bottom - 2, 20), outline);
    }
  } else {
    // Demon: a saw of spikes along both edges.
    for (float x = 96; x < w - 90; x += 44) {
      paint.Fill(Polygon({{x - 18, top + 10}, {x, top - 24}, {x + 18, top + 10}}), outline);
      paint.Fill(Polygon({{x - 18, bottom - 10}, {x, bottom + 22}, {x + 18, bottom - 10}}), outline);
    }
  }
  paint.Fill(RoundedBox(70, top - 4, w - 70.0f, bottom + 4, 30), outline);
  paint.Fill(RoundedBox(76, top + 2, w - 76.0f, bottom - 2, 26), p.main, Vertical(p.light, p.dark, top, bottom));
  paint.Fill(RoundedBox(90, top + 8, w - 90.0f, (top + bottom) * 0.5f - 4, 16), Hex(0xFFFFFF, 0.25f));
  const float cx = w * 0.5f;
  if (halo) {
    paint.Fill(Ring(cx, 30, 26, 12), outline);
    paint.Fill(Ring(cx, 30, 26, 7), p.accent);
  } else {
    paint.Fill(Polygon({{cx - 100, top + 6}, {cx - 120, 2}, {cx - 36, top + 6}}), outline);
    paint.Fill(Polygon({{cx + 36, top + 6}, {cx + 120, 2}, {cx + 100, top + 6}}), outline);
    paint.Fill(Polygon({{cx - 94, top + 2}, {cx - 110, 12}, {cx - 46, top + 2}}), p.accent);
    paint.Fill(Polygon({{cx + 46, top + 2}, {cx + 110, 12}, {cx + 94, top + 2}}), p.accent);
  }
  return paint.Done();
}
inline Picture BannerAngel() {
  return Banner({Hex(0xFFFBE6), Hex(0xF7D04A), Hex(0xE0A21A), Hex(0xFFE98A)}, Hex(0x8A5A00), true);
}
// Dark, so that it stays apart from the gold one by lightness where red and gold look alike.
inline Picture BannerDemon() {
  return Banner({Hex(0x7A2C91), Hex(0x4A0E2A), Hex(0x231A24), Hex(0xFF4040)}, Hex(0x12040A), false);
}

// The first level's drag hint: a pointing hand, white with the ink outline.
inline Picture Hand() {
  Painter paint(160, 200);
  Shape finger = RoundedBox(58, 8, 86, 110, 14);
  Shape palm = RoundedBox(40, 84, 128, 170, 30);
  Shape knuckles = Union(Union(Circle(98, 96, 15), Circle(118, 104, 13)), Circle(76, 92, 14));
  Shape thumb = Polygon({{44, 112}, {20, 96}, {12, 108}, {40, 148}});
  Shape wrist = RoundedBox(50, 150, 122, 196, 12);
  Shape hand = Union(Union(Union(finger, palm), Union(knuckles, thumb)), wrist);
  paint.Fill([=](float x, float y) { return hand(x, y) - 6; }, Hex(0x2E1656));
  paint.Fill(hand, Hex(0xFFFFFF), Vertical(Hex(0xFFFFFF), Hex(0xE6DDF5), 8, 196));
  paint.Fill(RoundedBox(50, 156, 122, 166, 4), Hex(0x8FD3FF));
  return paint.Done();
}

// A bold chevron pointing right; the window turns it for the left one.
inline Picture Arrow() {
  Painter paint(72, 72);
  Shape chevron = Polygon({{14, 6}, {40, 6}, {66, 36}, {40, 66}, {14, 66}, {40, 36}});
  paint.Fill(chevron, Hex(0x2E1656));
  paint.Fill(Polygon({{20, 12}, {37, 12}, {59, 36}, {37, 60}, {20, 60}, {42, 36}}), Hex(0xFFFFFF));
  return paint.Done();
}

// One named plate of a screen's table: its size, corner, and colours (with one
// opacity for all three).
struct PlateSpec {
  const char* name;
  int w, h;
  float radius;
  uint32_t outline, top, bottom;
  float alpha = 1;
};

// Adds each plate of the table to a screen's sprite list.
inline void AddPlates(std::vector<Entry>& out, const PlateSpec* first, const PlateSpec* last) {
  for (; first != last; ++first) {
    const PlateSpec p = *first;
    out.push_back({p.name, [p] {
                     return Plate(p.w, p.h, p.radius, Hex(p.outline, p.alpha), Hex(p.top, p.alpha), Hex(p.bottom, p.alpha));
                   }});
  }
}

}  // namespace hud

inline std::vector<Entry> HudSprites() {
  return {
      {"hud_counter_angel", hud::CounterAngel}, {"hud_counter_demon", hud::CounterDemon},
      {"hud_level", hud::LevelPlate},           {"hud_hint", hud::HintPlate},
      {"hud_bar_frame", hud::BarFrame},         {"hud_bar_angel", hud::BarAngel},
      {"hud_bar_demon", hud::BarDemon},         {"hud_key_slot", hud::KeySlot},
      {"hud_banner_angel", hud::BannerAngel},   {"hud_banner_demon", hud::BannerDemon},
      {"hud_arrow", hud::Arrow},                {"hud_hand", hud::Hand},
  };
}

}  // namespace sprites
