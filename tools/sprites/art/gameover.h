// The result screen's sprites: title ribbons, the multiplier dial and its
// arrow, the claim buttons, the reward bar's fill and gift, the chest and its
// tile, the key plate, the prize frame and rays, and the failure's broken heart.
// Included at the end of SpriteArt.h, after the battle screen's art, whose
// plate and shadow it reuses.
#pragma once
#include <cmath>
#include <vector>

namespace sprites {
namespace gameover {

constexpr float kPi = 3.14159265358979f;

// An annular sector about (cx, cy): radii r0..r1, angles a0..a1 in degrees
// from straight up, positive to the right (y down in the picture).
inline Shape Sector(float cx, float cy, float r0, float r1, float a0, float a1) {
  return [=](float x, float y) {
    const float dx = x - cx, dy = cy - y;
    const float r = std::sqrt(dx * dx + dy * dy);
    const float angle = std::atan2(dx, dy) * 180.0f / kPi;
    const float radial = std::max(r - r1, r0 - r);
    const float angular = std::max(a0 - angle, angle - a1) * kPi / 180.0f * std::max(r, 1.0f);
    return std::max(radial, angular);
  };
}

// A ribbon with notched tails folded behind a rounded body.
inline Picture Ribbon(Rgba outline, Rgba light, Rgba dark, Rgba tail) {
  const int w = 860, h = 200;
  Painter paint(w, h);
  const float top = 40, bottom = 170, mid = (top + bottom) * 0.5f + 18;
  Shape tailL = Subtract(RoundedBox(8, top + 30, 150, bottom + 22, 6), Polygon({{0, top + 24}, {56, mid}, {0, bottom + 28}}));
  Shape tailR = Subtract(RoundedBox(w - 150.0f, top + 30, w - 8.0f, bottom + 22, 6),
                         Polygon({{w + 0.0f, top + 24}, {w - 56.0f, mid}, {w + 0.0f, bottom + 28}}));
  hud::DropShadow(paint, 80, top, w - 80.0f, bottom, 34, 8);
  paint.Fill(tailL, outline);
  paint.Fill(tailR, outline);
  paint.Fill(Subtract(RoundedBox(14, top + 36, 144, bottom + 16, 4), Polygon({{0, top + 30}, {48, mid}, {0, bottom + 22}})), tail);
  paint.Fill(Subtract(RoundedBox(w - 144.0f, top + 36, w - 14.0f, bottom + 16, 4),
                      Polygon({{w + 0.0f, top + 30}, {w - 48.0f, mid}, {w + 0.0f, bottom + 22}})),
             tail);
  paint.Fill(RoundedBox(80, top, w - 80.0f, bottom, 36), outline);
  paint.Fill(RoundedBox(86, top + 6, w - 86.0f, bottom - 6, 30), light, Vertical(light, dark, top + 6, bottom - 6));
  paint.Fill(RoundedBox(104, top + 14, w - 104.0f, (top + bottom) * 0.5f - 6, 18), Hex(0xFFFFFF, 0.25f));
  return paint.Done();
}
inline Picture RibbonWin() { return Ribbon(Hex(0x2E1656), Hex(0xB68CF5), Hex(0x5B2F9E), Hex(0x47237F)); }
inline Picture RibbonFail() { return Ribbon(Hex(0x1E0208), Hex(0x9A90A8), Hex(0x4A3F5E), Hex(0x6A5F7E)); }

// The fan of multiplier bands under the arrow, the centre band gold.
inline Picture Dial() {
  const int w = 820, h = 470;
  Painter paint(w, h);
  const float cx = w * 0.5f, cy = h - 40.0f;
  const float r0 = 110, r1 = 400;
  struct Band {
    float from, to;
    Rgba light, dark;
  };
  const Band bands[] = {
      {-45, -29, Hex(0x9FDBFF), Hex(0x3C7FE0)}, {-29, -15, Hex(0xC9A6FF), Hex(0x6A2C91)},
      {-15, 15, Hex(0xFFF1A0), Hex(0xF5A623)},  {15, 29, Hex(0xC9A6FF), Hex(0x6A2C91)},
      {29, 45, Hex(0x9FDBFF), Hex(0x3C7FE0)},
  };
  paint.Fill(Sector(cx, cy + 6, r0 - 8, r1 + 10, -48, 48), Hex(0x000000, 0.25f));
  paint.Fill(Sector(cx, cy, r0 - 8, r1 + 8, -47, 47), Hex(0x2E1656));
  for (const Band& b : bands)
    paint.Fill(Sector(cx, cy, r0, r1, b.from + 0.6f, b.to - 0.6f), b.light,
               [=](float x, float y) {
                 const float r = std::hypot(x - cx, y - cy);
                 return Mix(b.dark, b.light, std::clamp((r - r0) / (r1 - r0), 0.0f, 1.0f));
               });
  // A gloss along the outer rim and tick marks at the band edges.
  paint.Fill(Sector(cx, cy, r1 - 34, r1 - 12, -44, 44), Hex(0xFFFFFF, 0.28f));
  for (float a : {-29.0f, -15.0f, 15.0f, 29.0f}) paint.Fill(Sector(cx, cy, r0, r1, a - 0.6f, a + 0.6f), Hex(0xFFFFFF, 0.9f));
  paint.Fill(Circle(cx, cy, 38), Hex(0x2E1656));
  return paint.Done();
}

// The needle: a tapering blade from the hub (near the bottom) to the tip.
inline Picture ArrowNeedle() {
  const int w = 72, h = 400;
  Painter paint(w, h);
  const float hub = h - 36.0f;
  paint.Fill(Polygon({{36, 2}, {62, hub}, {10, hub}}), Hex(0x2E1656));
  paint.Fill(Polygon({{36, 16}, {54, hub - 6}, {18, hub - 6}}), Hex(0xFFFFFF), Vertical(Hex(0xFFFFFF), Hex(0xFFD34D), 16, hub));
  paint.Fill(Polygon({{36, 30}, {42, hub - 20}, {30, hub - 20}}), Hex(0xD7263D));
  paint.Fill(Circle(36, hub, 33), Hex(0x2E1656));
  paint.Fill(Circle(36, hub, 27), Hex(0xFFD34D), Vertical(Hex(0xFFF1A0), Hex(0xC08A1E), hub - 27, hub + 27));
  paint.Fill(Circle(36, hub - 6, 9), Hex(0xFFFFFF, 0.6f));
  return paint.Done();
}

// The video badge of the advertisement buttons: a screen with a play mark.
inline Picture Video() {
  Painter paint(120, 104);
  paint.Fill(RoundedBox(6, 10, 114, 98, 22), Hex(0x0E5A2A));
  paint.Fill(RoundedBox(12, 16, 108, 92, 17), Hex(0xFFFFFF), Vertical(Hex(0xFFFFFF), Hex(0xDDF5E2), 16, 92));
  paint.Fill(Polygon({{46, 32}, {84, 54}, {46, 76}}), Hex(0x22B24C));
  return paint.Done();
}

inline Picture ButtonGreen() { return hud::Plate(660, 190, 60, Hex(0x0E5A2A), Hex(0x8CF58A), Hex(0x1FA845)); }
inline Picture ButtonMuted() { return hud::Plate(470, 150, 50, Hex(0x3B3150), Hex(0xD9D0F0), Hex(0x9387BC)); }
inline Picture ButtonBlue() { return hud::Plate(470, 160, 52, Hex(0x1D3A7A), Hex(0xA8DEFF), Hex(0x3C7FE0)); }
inline Picture PlateSmall() { return hud::Plate(640, 150, 44, Hex(0x1B1430, 0.9f), Hex(0x4B3490, 0.92f), Hex(0x2A1D5A, 0.92f)); }
inline Picture KeyPlate() { return hud::Plate(520, 150, 50, Hex(0x1B1430, 0.9f), Hex(0x4B3490, 0.85f), Hex(0x2A1D5A, 0.85f)); }

// The reward bar's fill: a warm gold gradient with a gloss stripe.
inline Picture BarFillGold() {
  const int w = 728, h = 52;
  Painter paint(w, h);
  paint.Fill(RoundedBox(0, 0, w, h, h * 0.5f), Hex(0xF5A623), Vertical(Hex(0xFFF1A0), Hex(0xE08A00), 0, h));
  paint.Fill(RoundedBox(14, 6, w - 14.0f, 20, 7), Hex(0xFFFFFF, 0.45f));
  return paint.Done();
}

// The gift at the bar's end: a box with a gold ribbon and a bow.
inline Picture Gift() {
  const int n = 150;
  Painter paint(n, n);
  const Rgba ink = Hex(0x2E1656), gold = Hex(0xFFD34D);
  paint.Fill(Circle(52, 40, 24), ink);
  paint.Fill(Circle(98, 40, 24), ink);
  paint.Fill(Circle(52, 40, 17), gold);
  paint.Fill(Circle(98, 40, 17), gold);
  paint.Fill(RoundedBox(20, 56, 130, 142, 14), ink);
  paint.Fill(RoundedBox(26, 62, 124, 136, 10), Hex(0xB68CF5), Vertical(Hex(0xE4C8FF), Hex(0x6A2C91), 62, 136));
  paint.Fill(RoundedBox(14, 54, 136, 82, 10), ink);
  paint.Fill(RoundedBox(20, 60, 130, 76, 7), Hex(0xD7A6FF));
  paint.Fill(RoundedBox(64, 54, 86, 142, 4), ink);
  paint.Fill(RoundedBox(68, 58, 82, 138, 3), gold);
  return paint.Done();
}

// The chest's wood and gold, shared by the closed chest, its lid and its open body.
inline const Rgba CHEST_INK = Hex(0x3A1A08), CHEST_WOOD = Hex(0xB86A2B), CHEST_WOOD_DARK = Hex(0x6E3413),
                  CHEST_GOLD = Hex(0xFFD34D);

// The domed lid's wood, its top at 26 + dy.
inline void ChestDome(Painter& paint, float dy) {
  paint.Fill(Union(RoundedBox(12, 26 + dy, 228, 100 + dy, 40), RoundedBox(12, 64 + dy, 228, 100 + dy, 0)), CHEST_INK);
  paint.Fill(Union(RoundedBox(18, 32 + dy, 222, 96 + dy, 34), RoundedBox(18, 64 + dy, 222, 96 + dy, 0)), CHEST_WOOD,
             Vertical(Hex(0xE39A55), CHEST_WOOD_DARK, 32 + dy, 96 + dy));
}

// The two gold straps from top to bottom (their gold; the ink rims them by 4).
inline void ChestStraps(Painter& paint, float top, float bottom) {
  for (float x : {46.0f, 194.0f}) {
    paint.Fill(RoundedBox(x - 12, top - 4, x + 12, bottom + 4, 4), CHEST_INK);
    paint.Fill(RoundedBox(x - 8, top, x + 8, bottom, 3), CHEST_GOLD, Vertical(Hex(0xFFF1A0), Hex(0xC08A1E), top, bottom));
  }
}

// The gold rim along the foot of the lid.
inline void ChestRim(Painter& paint, float dy) {
  paint.Fill(RoundedBox(12, 90 + dy, 228, 108 + dy, 4), CHEST_INK);
  paint.Fill(RoundedBox(16, 94 + dy, 224, 104 + dy, 3), CHEST_GOLD);
}

// A closed treasure chest: a domed lid, banded body and a lock.
inline Picture Chest() {
  const int w = 240, h = 214;
  Painter paint(w, h);
  paint.Fill(RoundedBox(18, 204, 222, 212, 4), Hex(0x000000, 0.25f));
  ChestDome(paint, 0);
  paint.Fill(RoundedBox(12, 96, 228, 204, 14), CHEST_INK);
  paint.Fill(RoundedBox(18, 102, 222, 198, 10), CHEST_WOOD, Vertical(Hex(0xD4853E), CHEST_WOOD_DARK, 102, 198));
  ChestStraps(paint, 32, 198);
  ChestRim(paint, 0);
  paint.Fill(RoundedBox(96, 84, 144, 144, 10), CHEST_INK);
  paint.Fill(RoundedBox(101, 89, 139, 139, 7), CHEST_GOLD, Vertical(Hex(0xFFF1A0), Hex(0xC08A1E), 89, 139));
  paint.Fill(Circle(120, 108, 7), CHEST_INK);
  paint.Fill(Polygon({{115, 110}, {125, 110}, {128, 128}, {112, 128}}), CHEST_INK);
  paint.Fill(RoundedBox(34, 40, 206, 52, 6), Hex(0xFFFFFF, 0.2f));
  return paint.Done();
}

// The chest's lid on its own (the closed chest's top, down to its gold rim),
// lifted off as the chest opens.
inline Picture ChestLid() {
  const int w = 240, h = 96;
  Painter paint(w, h);
  ChestDome(paint, -20);
  ChestStraps(paint, 12, 84);
  ChestRim(paint, -20);
  paint.Fill(RoundedBox(34, 20, 206, 32, 6), Hex(0xFFFFFF, 0.2f));
  return paint.Done();
}

// The chest's body with the lid off: a glowing inside above the banded box.
inline Picture ChestOpen() {
  const int w = 240, h = 214;
  Painter paint(w, h);
  paint.Fill(RoundedBox(18, 204, 222, 212, 4), Hex(0x000000, 0.25f));
  paint.Fill(Circle(120, 96, 92), Hex(0xFFE680, 0.35f));
  paint.Fill(Circle(120, 100, 60), Hex(0xFFF6C0, 0.5f));
  paint.Fill(RoundedBox(12, 84, 228, 204, 14), CHEST_INK);
  paint.Fill(RoundedBox(20, 90, 220, 112, 8), Hex(0xFFE27A), Vertical(Hex(0xFFF6C0), Hex(0xE0A030), 90, 112));
  paint.Fill(RoundedBox(18, 112, 222, 198, 10), CHEST_WOOD, Vertical(Hex(0xD4853E), CHEST_WOOD_DARK, 112, 198));
  ChestStraps(paint, 112, 198);
  paint.Fill(RoundedBox(96, 112, 144, 150, 10), CHEST_INK);
  paint.Fill(RoundedBox(101, 116, 139, 145, 7), CHEST_GOLD, Vertical(Hex(0xFFF1A0), Hex(0xC08A1E), 116, 145));
  return paint.Done();
}

// The slot a chest stands on; an opened chest leaves its reward on it.
inline Picture ChestTile() {
  const int w = 290, h = 270;
  Painter paint(w, h);
  hud::DropShadow(paint, 8, 8, w - 8.0f, h - 16.0f, 36, 6);
  paint.Fill(RoundedBox(8, 8, w - 8.0f, h - 16.0f, 36), Hex(0x1B1430, 0.9f));
  paint.Fill(RoundedBox(13, 13, w - 13.0f, h - 21.0f, 31), Hex(0x5B3FA0), Vertical(Hex(0x6E52B8), Hex(0x33246A), 13, h - 21.0f));
  paint.Fill(Ring(w * 0.5f, h * 0.5f - 4, 92, 3), Hex(0xFFFFFF, 0.12f));
  return paint.Done();
}

// Soft rays behind a prize, fading out from the centre.
inline Picture Rays() {
  const int n = 512;
  Painter paint(n, n);
  const float c = n * 0.5f;
  const int count = 16;
  for (int i = 0; i < count; ++i) {
    const float a = -180.0f + i * 360.0f / count;
    paint.Fill(Sector(c, c, 0, c, a - 6, a + 6), Hex(0xFFFFFF), [=](float x, float y) {
      const float r = std::hypot(x - c, y - c) / c;
      return Hex(0xFFF1A0, 0.55f * std::clamp(1.0f - r, 0.0f, 1.0f));
    });
  }
  paint.Fill(Circle(c, c, c * 0.42f), Hex(0xFFFFFF), [=](float x, float y) {
    const float r = std::hypot(x - c, y - c) / (c * 0.42f);
    return Hex(0xFFF6D0, 0.6f * std::clamp(1.0f - r, 0.0f, 1.0f));
  });
  return paint.Done();
}

// A round gold frame with a pale inside, for the prize icon.
inline Picture Frame() {
  const int n = 240;
  Painter paint(n, n);
  paint.Fill(Circle(120, 126, 112), Hex(0x000000, 0.25f));
  paint.Fill(Circle(120, 120, 112), Hex(0x2E1656));
  paint.Fill(Circle(120, 120, 106), Hex(0xFFD34D), Vertical(Hex(0xFFF1A0), Hex(0xC08A1E), 14, 226));
  paint.Fill(Circle(120, 120, 88), Hex(0x2E1656));
  paint.Fill(Circle(120, 120, 84), Hex(0xFFFFFF), Vertical(Hex(0xFFFFFF), Hex(0xE4D8FF), 36, 204));
  return paint.Done();
}

// A heart split by a jagged crack.
inline Picture BrokenHeart() {
  const int w = 380, h = 340;
  Painter paint(w, h);
  auto heart = [](float grow) {
    return Union(Union(Circle(118, 120, 88 + grow), Circle(262, 120, 88 + grow)),
                 Polygon({{38 - grow, 150}, {342 + grow, 150}, {190, 318 + grow * 1.4f}}));
  };
  // The crack zigzags down in three straight, convex pieces.
  Shape crack = Union(Union(Polygon({{184, 30}, {204, 30}, {186, 136}, {166, 130}}),
                            Polygon({{166, 130}, {186, 136}, {218, 182}, {198, 190}})),
                      Polygon({{198, 190}, {218, 182}, {182, 340}, {164, 340}}));
  paint.Fill(heart(6), Hex(0x000000, 0.2f));
  paint.Fill(Subtract(heart(6), crack), Hex(0x1E0208));
  paint.Fill(Subtract(heart(0), crack), Hex(0xD7263D), Vertical(Hex(0xFF7A7A), Hex(0x7A0010), 30, 318));
  paint.Fill(Subtract(Circle(112, 96, 34), crack), Hex(0xFFFFFF, 0.3f));
  return paint.Done();
}

}  // namespace gameover

inline std::vector<Entry> GameOverSprites() {
  return {
      {"go_ribbon", gameover::RibbonWin},       {"go_ribbon_fail", gameover::RibbonFail},
      {"go_dial", gameover::Dial},              {"go_arrow", gameover::ArrowNeedle},
      {"go_video", gameover::Video},            {"go_btn_green", gameover::ButtonGreen},
      {"go_btn_muted", gameover::ButtonMuted},  {"go_btn_blue", gameover::ButtonBlue},
      {"go_plate_small", gameover::PlateSmall}, {"go_key_plate", gameover::KeyPlate},
      {"go_bar_fill", gameover::BarFillGold},   {"go_gift", gameover::Gift},
      {"go_chest", gameover::Chest},            {"go_chest_tile", gameover::ChestTile},
      {"go_chest_lid", gameover::ChestLid},     {"go_chest_open", gameover::ChestOpen},
      {"go_rays", gameover::Rays},              {"go_frame", gameover::Frame},
      {"go_heart_broken", gameover::BrokenHeart},
  };
}

}  // namespace sprites
