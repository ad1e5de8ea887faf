// The shop's sprites: one icon per shop item, drawn from the same outfit,
// shoe, hair and trail designs the character wears, so a tile shows what the
// preview will put on; and the shop screen's plates, tabs and buttons.
// Included at the end of SpriteArt.h, after the battle screen's sprites (whose
// plate and drop shadow it uses).
#pragma once
#include <string>
#include <vector>

namespace sprites {
namespace shop {

constexpr uint32_t INK = 0x2E1656;  // the interface's outline purple
constexpr int ICON = 230;           // icons are drawn at the size the tile shows them

// ---- Shapes of our own ----

// An ellipse, turned by angle degrees (clockwise on screen); the distance is
// approximate, which is plenty for the edge's smoothing.
inline Shape Ellipse(float cx, float cy, float rx, float ry, float angle = 0) {
  const float a = angle * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
  return [=](float x, float y) {
    const float dx = x - cx, dy = y - cy;
    const float u = dx * c + dy * s, v = -dx * s + dy * c;
    return (std::hypot(u / rx, v / ry) - 1.0f) * std::min(rx, ry);
  };
}
// A thick line with round ends.
inline Shape Segment(float ax, float ay, float bx, float by, float r) {
  return [=](float x, float y) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - dx * t, py - dy * t) - r;
  };
}
inline Shape Grow(Shape shape, float by) {
  return [=](float x, float y) { return shape(x, y) - by; };
}
inline Shape Mirror(Shape shape, float axis) {
  return [=](float x, float y) { return shape(2 * axis - x, y); };
}

// The shape in the ink outline, then in its colour: every icon reads on any tile.
inline void Inked(Painter& paint, const Shape& shape, Rgba colour, float outline = 5) {
  paint.Fill(Grow(shape, outline), Hex(INK));
  paint.Fill(shape, colour);
}
// A shape with a light top fading to its colour: a little volume on flat paint.
inline void Shaded(Painter& paint, const Shape& shape, uint32_t colour, float y0, float y1, float outline = 5) {
  paint.Fill(Grow(shape, outline), Hex(INK));
  const Rgba base = Hex(colour);
  paint.Fill(shape, base, Vertical(Mix(base, Hex(0xFFFFFF), 0.35f), base, y0, y1));
}

// ---- Outfits ----

constexpr uint32_t NONE = 0x1000000;  // no part of this kind
constexpr uint32_t GOLD = 0xFFD34D, WHITE = 0xFFFFFF, BLUE = 0x7FC8FF, PALE_GOLD = 0xFFEFB0;
constexpr uint32_t RED = 0xD7263D, BLACK = 0x3A2A3C, VIOLET = 0x6A2C91, DARK_RED = 0x7A1424;

// A dress as the character wears it: top, skirt (long and wide or short),
// belt, collar, shoulder pads (round or spiked), cape with its lining, hem and gem.
struct Outfit {
  uint32_t top, skirt;
  bool longSkirt;
  uint32_t belt, collar, pads;
  bool spikes;
  uint32_t cape, lining, hem, gem;
};

inline Picture Dress(const Outfit& o) {
  Painter paint(ICON, ICON);
  const float c = ICON * 0.5f;
  if (o.cape != NONE) {
    Shaded(paint, Polygon({{c - 44, 58}, {c + 44, 58}, {c + 66, 200}, {c - 66, 200}}), o.cape, 58, 200);
    paint.Fill(Polygon({{c - 36, 66}, {c + 36, 66}, {c + 54, 192}, {c - 54, 192}}), Hex(o.lining));
  }
  const float bottom = o.longSkirt ? 208 : 184, flare = o.longSkirt ? 78 : 60;
  const Shape skirt = Polygon({{c - 34, 118}, {c + 34, 118}, {c + flare, bottom}, {c - flare, bottom}});
  Shaded(paint, skirt, o.skirt, 118, bottom);
  if (o.hem != NONE)
    paint.Fill(Polygon({{c - flare + 5, bottom - 16}, {c + flare - 5, bottom - 16}, {c + flare, bottom}, {c - flare, bottom}}),
               Hex(o.hem));
  const Shape sleeves = Union(Circle(c - 38, 74, 15), Circle(c + 38, 74, 15));
  if (o.pads == NONE) Shaded(paint, sleeves, o.top, 60, 90);
  Shaded(paint, RoundedBox(c - 36, 56, c + 36, 126, 22), o.top, 56, 126);
  if (o.pads != NONE) {
    if (o.spikes) {
      const Shape spike = Polygon({{c - 30, 66}, {c - 66, 36}, {c - 44, 84}});
      Inked(paint, Union(spike, Mirror(spike, c)), Hex(o.pads), 4);
    } else {
      Shaded(paint, Union(Ellipse(c - 40, 70, 20, 15), Ellipse(c + 40, 70, 20, 15)), o.pads, 56, 84, 4);
    }
  }
  paint.Fill(Ellipse(c, 56, 20, 9), Hex(INK));  // the neck opening
  if (o.collar != NONE) Inked(paint, Subtract(Ellipse(c, 58, 30, 14), Ellipse(c, 54, 20, 9)), Hex(o.collar), 3);
  if (o.belt != NONE) Inked(paint, RoundedBox(c - 35, 112, c + 35, 124, 4), Hex(o.belt), 3);
  if (o.gem != NONE) Inked(paint, Circle(c, 86, 9), Hex(o.gem), 3);
  return paint.Done();
}

// The same designs as the character's outfits, skin ids 1 to 5 in order.
inline const Outfit ANGEL_CLOTHS[] = {
    {WHITE, WHITE, false, GOLD, NONE, NONE, false, NONE, NONE, NONE, NONE},
    {BLUE, BLUE, true, NONE, GOLD, NONE, false, NONE, NONE, NONE, NONE},
    {GOLD, WHITE, false, BLUE, NONE, GOLD, false, NONE, NONE, NONE, NONE},
    {WHITE, PALE_GOLD, false, NONE, NONE, NONE, false, BLUE, WHITE, NONE, NONE},
    {WHITE, WHITE, true, NONE, NONE, PALE_GOLD, false, NONE, NONE, GOLD, BLUE},
};
inline const Outfit DEMON_CLOTHS[] = {
    {BLACK, RED, false, BLACK, NONE, NONE, false, NONE, NONE, NONE, NONE},
    {VIOLET, VIOLET, true, NONE, RED, NONE, false, NONE, NONE, NONE, NONE},
    {RED, BLACK, false, VIOLET, NONE, BLACK, true, NONE, NONE, NONE, NONE},
    {BLACK, DARK_RED, false, NONE, NONE, NONE, false, BLACK, RED, NONE, NONE},
    {BLACK, VIOLET, true, NONE, NONE, RED, false, NONE, NONE, RED, RED},
};

// ---- Shoes ----

// A pair seen from the side: a low shoe, an ankle boot or a tall boot with a
// trim, and at the heel little wings (angel) or spikes (demon).
enum class Heel { Plain, Wings, Spikes };
struct Shoe {
  uint32_t colour;
  float shaft;  // 0 none, else the boot's top above the sole
  uint32_t trim;
  Heel heel;
};

inline void OneShoe(Painter& paint, const Shoe& s, float dx, float dy) {
  const float top = 150 - s.shaft;
  if (s.heel == Heel::Wings) {
    const Shape wing = Union(Ellipse(66 + dx, 110 + dy - s.shaft * 0.4f, 30, 11, -35),
                             Ellipse(62 + dx, 126 + dy - s.shaft * 0.4f, 24, 9, -20));
    Inked(paint, wing, Hex(GOLD), 4);
  }
  if (s.heel == Heel::Spikes) {
    const Shape spikes = Union(Polygon({{78 + dx, 130 + dy}, {40 + dx, 112 + dy}, {80 + dx, 146 + dy}}),
                               Polygon({{80 + dx, 150 + dy}, {44 + dx, 150 + dy}, {82 + dx, 164 + dy}}));
    Inked(paint, spikes, Hex(RED), 4);
  }
  // A low shoe still has its heel counter, so it reads as a shoe and not a cushion.
  Shape shoe = Union(RoundedBox(70 + dx, 138 + dy, 178 + dx, 178 + dy, 20), RoundedBox(70 + dx, 130 + dy, 102 + dx, 170 + dy, 12));
  if (s.shaft > 0) shoe = Union(shoe, RoundedBox(72 + dx, top + dy, 122 + dx, 168 + dy, 12));
  Shaded(paint, shoe, s.colour, top + dy, 178 + dy);
  paint.Fill(RoundedBox(70 + dx, 170 + dy, 178 + dx, 182 + dy, 6), Hex(INK, 0.85f));  // the sole
  if (s.trim != NONE) Inked(paint, RoundedBox(66 + dx, top - 6 + dy, 128 + dx, top + 12 + dy, 6), Hex(s.trim), 3);
}

inline Picture ShoePair(const Shoe& s) {
  Painter paint(ICON, ICON);
  OneShoe(paint, s, 26, -34);  // the far shoe, up and behind
  OneShoe(paint, s, -14, 10);
  return paint.Done();
}

inline const Shoe ANGEL_SHOES[] = {
    {WHITE, 0, NONE, Heel::Plain}, {PALE_GOLD, 56, NONE, Heel::Plain},
    {WHITE, 0, NONE, Heel::Wings}, {BLUE, 80, GOLD, Heel::Plain},
};
inline const Shoe DEMON_SHOES[] = {
    {BLACK, 0, NONE, Heel::Plain}, {RED, 56, NONE, Heel::Plain},
    {BLACK, 0, NONE, Heel::Spikes}, {VIOLET, 80, RED, Heel::Plain},
};

// ---- Trails ----

inline void Feather(Painter& paint, float x, float y, float len, float angle) {
  Inked(paint, Ellipse(x, y, len, len * 0.32f, angle), Hex(WHITE), 4);
  const float a = angle * 3.14159265f / 180.0f;
  paint.Fill(Segment(x - std::cos(a) * len * 1.1f, y - std::sin(a) * len * 1.1f, x + std::cos(a) * len * 0.8f,
                     y + std::sin(a) * len * 0.8f, 2.5f),
             Hex(0xC9D8E8));
}

inline void GoldStar(Painter& paint, float x, float y, float r) {
  paint.Fill(Star(x, y, r + 6, r * 0.45f + 4), Hex(INK));
  paint.Fill(Star(x, y, r, r * 0.45f), Hex(GOLD), Vertical(Hex(0xFFF6B0), Hex(GOLD), y - r, y + r));
}

inline void Flower(Painter& paint, float x, float y, float r, uint32_t petal, uint32_t heart) {
  for (int i = 0; i < 5; ++i) {
    const float a = i * 72.0f - 90, rad = a * 3.14159265f / 180.0f;
    Inked(paint, Ellipse(x + std::cos(rad) * r * 0.62f, y + std::sin(rad) * r * 0.62f, r * 0.5f, r * 0.32f, a),
          Hex(petal), 4);
  }
  Inked(paint, Circle(x, y, r * 0.26f), Hex(heart), 3);
}

inline void Bat(Painter& paint, float x, float y, float span) {
  const float k = span / 100.0f;
  const Shape wing = Subtract(Polygon({{x, y - 8 * k}, {x - 50 * k, y - 22 * k}, {x - 44 * k, y + 16 * k}, {x, y + 10 * k}}),
                              Union(Circle(x - 34 * k, y + 22 * k, 9 * k), Circle(x - 16 * k, y + 20 * k, 9 * k)));
  Inked(paint, Union(Union(wing, Mirror(wing, x)), Ellipse(x, y, 12 * k, 16 * k)), Hex(0x2A1830), 3);
  paint.Fill(Circle(x - 5 * k, y - 4 * k, 2.5f * k), Hex(RED));
  paint.Fill(Circle(x + 5 * k, y - 4 * k, 2.5f * k), Hex(RED));
}

inline void Ghost(Painter& paint, float x, float y, float r) {
  Shape body = Union(Circle(x, y, r), RoundedBox(x - r, y, x + r, y + r * 1.3f, 2));
  for (int i = 0; i < 3; ++i) body = Subtract(body, Circle(x - r + r / 3 + i * r * 2 / 3, y + r * 1.38f, r / 3));
  Inked(paint, body, Hex(0xE9DDFF), 4);
  paint.Fill(Ellipse(x - r * 0.36f, y - r * 0.1f, r * 0.16f, r * 0.24f), Hex(INK));
  paint.Fill(Ellipse(x + r * 0.36f, y - r * 0.1f, r * 0.16f, r * 0.24f), Hex(INK));
}

// Effect 0 is no trail at all: an empty ring crossed out.
inline Picture NoTrail() {
  Painter paint(ICON, ICON);
  const float c = ICON * 0.5f;
  paint.Fill(Ring(c, c, 62, 30), Hex(INK));
  paint.Fill(Ring(c, c, 62, 20), Hex(0xFFFFFF, 0.9f));
  paint.Fill(Segment(c - 40, c + 40, c + 40, c - 40, 15), Hex(INK));
  paint.Fill(Segment(c - 40, c + 40, c + 40, c - 40, 10), Hex(0xFFFFFF, 0.9f));
  return paint.Done();
}

inline Picture Feathers() {
  Painter paint(ICON, ICON);
  Feather(paint, 74, 150, 54, -70);
  Feather(paint, 148, 128, 40, -35);
  Feather(paint, 150, 52, 30, -80);
  return paint.Done();
}

inline Picture Stars() {
  Painter paint(ICON, ICON);
  GoldStar(paint, 96, 130, 54);
  GoldStar(paint, 166, 76, 30);
  GoldStar(paint, 170, 170, 20);
  return paint.Done();
}

inline Picture Petals(uint32_t petal, uint32_t heart) {
  Painter paint(ICON, ICON);
  Flower(paint, 96, 126, 70, petal, heart);
  Flower(paint, 170, 70, 36, petal, heart);
  return paint.Done();
}

inline Picture Bats() {
  Painter paint(ICON, ICON);
  Bat(paint, 100, 136, 150);
  Bat(paint, 170, 64, 80);
  return paint.Done();
}

inline Picture Ghosts() {
  Painter paint(ICON, ICON);
  Ghost(paint, 92, 110, 50);
  Ghost(paint, 170, 78, 28);
  return paint.Done();
}

// ---- Hair ----

// A face framed by one of the five styles, in the style's natural colour.
enum class HairCut { Bob, Ponytail, TwinTails, Long, TopBun };
struct Hair {
  HairCut cut;
  uint32_t colour;
};

inline Picture HairStyle(const Hair& h) {
  Painter paint(ICON, ICON);
  const float c = ICON * 0.5f, cy = 112;
  const Rgba hair = Hex(h.colour);
  Shape back = Circle(c, cy - 6, 66);  // the hair behind the face
  switch (h.cut) {
    case HairCut::Bob:
      back = Union(back, RoundedBox(c - 76, cy - 20, c + 76, cy + 62, 30));
      break;
    case HairCut::Ponytail:
      back = Union(Union(back, Circle(c + 50, cy - 66, 22)), Ellipse(c + 78, cy + 24, 20, 58, -18));
      break;
    case HairCut::TwinTails:
      back = Union(Union(back, Ellipse(c - 84, cy + 40, 20, 56, 12)), Ellipse(c + 84, cy + 40, 20, 56, -12));
      back = Union(Union(back, Circle(c - 66, cy - 46, 18)), Circle(c + 66, cy - 46, 18));
      break;
    case HairCut::Long:
      back = Union(back, RoundedBox(c - 74, cy - 10, c + 74, cy + 110, 34));
      break;
    case HairCut::TopBun:
      back = Union(Union(back, Circle(c, cy - 78, 28)), Union(Segment(c - 58, cy, c - 60, cy + 56, 9),
                                                             Segment(c + 58, cy, c + 60, cy + 56, 9)));
      break;
  }
  paint.Fill(Grow(back, 5), Hex(INK));
  paint.Fill(back, hair, Vertical(Mix(hair, Hex(0xFFFFFF), 0.3f), hair, cy - 90, cy + 110));
  Inked(paint, Ellipse(c, cy + 12, 50, 54), Hex(0xF6D7C3), 4);  // the face
  paint.Fill(Subtract(Circle(c, cy - 12, 60), Union(Circle(c, cy + 40, 64), RoundedBox(0, cy + 2, ICON, ICON, 0))), hair);
  paint.Fill(Ellipse(c - 20, cy + 16, 7, 10), Hex(0x2B2233));
  paint.Fill(Ellipse(c + 20, cy + 16, 7, 10), Hex(0x2B2233));
  paint.Fill(Ellipse(c - 32, cy + 34, 9, 5), Hex(0xF4A3A8));
  paint.Fill(Ellipse(c + 32, cy + 34, 9, 5), Hex(0xF4A3A8));
  paint.Fill(Subtract(Circle(c, cy + 34, 10), Circle(c, cy + 28, 11)), Hex(0xC9646E));
  return paint.Done();
}

// Skin ids 1 to 5, in the neutral set's colours.
inline const Hair HAIRS[] = {
    {HairCut::Bob, 0x6B4A3A}, {HairCut::Ponytail, 0x8A5A3C}, {HairCut::TwinTails, 0x3E2C26},
    {HairCut::Long, 0xA0603A}, {HairCut::TopBun, 0x5A3A2E},
};

// ---- The screen's plates and buttons ----

// The panel and the tiles are drawn in light greys: the screen tints them with
// the category's colour, and a grey keeps the shading under the tint.
inline Picture TintedPlate(int w, int h, float radius, uint32_t top, uint32_t bottom, uint32_t rim) {
  Painter paint(w, h);
  hud::DropShadow(paint, 4, 2, w - 4.0f, h - 10.0f, radius, 6);
  paint.Fill(RoundedBox(4, 2, w - 4.0f, h - 10.0f, radius), Hex(rim));
  paint.Fill(RoundedBox(10, 8, w - 10.0f, h - 16.0f, radius - 6), Hex(top), Vertical(Hex(top), Hex(bottom), 8, h - 16.0f));
  return paint.Done();
}

inline Picture Panel() {
  Painter paint(1040, 1060);
  paint.Fill(RoundedBox(4, 4, 1036, 1056, 48), Hex(0xB9B9B9));
  paint.Fill(RoundedBox(10, 10, 1030, 1050, 42), Hex(0xFFFFFF), Vertical(Hex(0xFFFFFF), Hex(0xE8E8E8), 10, 1050));
  paint.Fill(RoundedBox(34, 150, 1006, 1030, 32), Hex(0xDADADA));  // the well the tiles sit in
  return paint.Done();
}

inline Picture Tile() { return TintedPlate(300, 370, 34, 0xFFFFFF, 0xD4D4D4, 0x9C9C9C); }

inline Picture TileShadow() {
  Painter paint(300, 370);
  paint.Fill(RoundedBox(6, 14, 294, 366, 34), Hex(0x000000, 0.22f));
  return paint.Done();
}

// The worn marker: a bright frame round the tile, tinted by side.
inline Picture Select() {
  Painter paint(300, 370);
  paint.Fill(Subtract(RoundedBox(2, 0, 298, 364, 36), RoundedBox(16, 14, 284, 350, 24)), Hex(0xFFFFFF));
  paint.Fill(Subtract(RoundedBox(2, 0, 298, 364, 36), RoundedBox(6, 4, 294, 360, 32)), Hex(0xD8D8D8));
  return paint.Done();
}

inline Picture Check() {
  Painter paint(84, 84);
  paint.Fill(Circle(42, 44, 38), Hex(0x0E5A2A));
  paint.Fill(Circle(42, 42, 34), Hex(0x3DDC6A), Vertical(Hex(0x7DF09A), Hex(0x22A845), 8, 76));
  paint.Fill(Union(Segment(24, 44, 37, 57, 6), Segment(37, 57, 62, 30, 6)), Hex(0xFFFFFF));
  return paint.Done();
}

inline Picture Lock() {
  Painter paint(70, 70);
  paint.Fill(Subtract(RoundedBox(18, 6, 52, 44, 16), RoundedBox(26, 14, 44, 44, 9)), Hex(INK));
  paint.Fill(RoundedBox(10, 30, 60, 66, 10), Hex(INK));
  paint.Fill(RoundedBox(15, 35, 55, 61, 7), Hex(0xFFD34D));
  paint.Fill(Circle(35, 47, 5), Hex(INK));
  return paint.Done();
}

inline Picture Pill(uint32_t rim, uint32_t top, uint32_t bottom) {
  Painter paint(250, 86);
  paint.Fill(RoundedBox(3, 3, 247, 83, 38), Hex(rim));
  paint.Fill(RoundedBox(8, 8, 242, 78, 33), Hex(top), Vertical(Hex(top), Hex(bottom), 8, 78));
  return paint.Done();
}

// A round button: its drop shadow, the ink rim and a top-to-bottom gradient.
inline void RoundButton(Painter& paint, float c, float r, uint32_t top, uint32_t bottom) {
  paint.Fill(Circle(c, c + 6, r), Hex(0x000000, 0.2f));
  paint.Fill(Circle(c, c, r), Hex(INK));
  paint.Fill(Circle(c, c, r - 6), Hex(top), Vertical(Hex(top), Hex(bottom), c - r + 6, c + r - 6));
}

inline Picture Close() {
  Painter paint(150, 150);
  RoundButton(paint, 75, 68, 0xC6A3FF, 0x7A4BC8);
  const Shape cross = Union(Segment(50, 50, 100, 100, 11), Segment(100, 50, 50, 100, 11));
  paint.Fill(Grow(cross, 5), Hex(INK));
  paint.Fill(cross, Hex(0xFFFFFF));
  return paint.Done();
}

// A side tab, drawn white: the screen tints it; its outer end runs off the screen
// (the right end for the right-hand tabs, the left end for the left-hand one).
inline Picture Tab(bool runsOffLeft) {
  Painter paint(340, 150);
  const float x0 = runsOffLeft ? -60.0f : 4.0f, x1 = runsOffLeft ? 336.0f : 400.0f;
  paint.Fill(RoundedBox(x0, 10, x1, 148, 44), Hex(0x000000, 0.2f));
  paint.Fill(RoundedBox(x0, 4, x1, 140, 44), Hex(0xB0B0B0));
  paint.Fill(RoundedBox(x0 + 6, 10, x1 - 6, 134, 38), Hex(0xFFFFFF), Vertical(Hex(0xFFFFFF), Hex(0xDCDCDC), 10, 134));
  return paint.Done();
}

inline Picture Comb() {
  Painter paint(88, 60);
  Shape comb = RoundedBox(8, 8, 80, 26, 8);
  for (int i = 0; i < 7; ++i) comb = Union(comb, RoundedBox(12 + i * 10.0f, 20, 17 + i * 10.0f, 52, 2.5f));
  paint.Fill(Grow(comb, 3), Hex(INK));
  paint.Fill(comb, Hex(0xFFD1E8));
  return paint.Done();
}

inline Picture Category() {
  Painter paint(170, 170);
  RoundButton(paint, 85, 78, 0xFFFFFF, 0xE4DAF5);
  return paint.Done();
}

// The category marks: a dress, a boot and a sparkle in the outline purple.
inline Picture CategoryCloth() {
  Painter paint(120, 120);
  paint.Fill(Union(Union(RoundedBox(42, 22, 78, 62, 12), Polygon({{44, 56}, {76, 56}, {98, 104}, {22, 104}})),
                   Union(Circle(36, 32, 10), Circle(84, 32, 10))),
             Hex(INK));
  paint.Fill(Ellipse(60, 22, 10, 5), Hex(0xFFFFFF));
  return paint.Done();
}

// A shoe from the side: a sole, the upper rising to a heel collar, a round toe and laces.
inline Picture CategoryShoe() {
  Painter paint(120, 120);
  Shape upper = Union(Union(Polygon({{18, 40}, {52, 40}, {70, 62}, {104, 74}, {106, 90}, {14, 90}}),
                            Ellipse(92, 80, 16, 12)),
                      RoundedBox(14, 34, 54, 60, 10));
  paint.Fill(upper, Hex(INK));
  paint.Fill(RoundedBox(8, 86, 112, 102, 8), Hex(INK));
  paint.Fill(RoundedBox(14, 90, 106, 97, 3), Hex(0xFFFFFF, 0.75f));
  for (int i = 0; i < 3; ++i) paint.Fill(Segment(50.0f + i * 12, 52.0f + i * 6, 60.0f + i * 12, 46.0f + i * 6, 2.5f), Hex(0xFFFFFF));
  paint.Fill(Ellipse(30, 40, 12, 4), Hex(0xFFFFFF, 0.75f));
  return paint.Done();
}

inline Picture CategoryEffect() {
  Painter paint(120, 120);
  paint.Fill(Star(56, 64, 44, 12, 4), Hex(INK));
  paint.Fill(Star(96, 26, 16, 5, 4), Hex(INK));
  return paint.Done();
}

inline Picture Counter() { return hud::Plate(300, 112, 40, Hex(INK), Hex(0xA77BEA), Hex(0x5B2F9E)); }
inline Picture Free() { return hud::Plate(270, 160, 40, Hex(0x0E5A2A), Hex(0x7DF09A), Hex(0x22A845)); }

inline void AddSet(std::vector<Entry>& out, const std::string& category, int first, int count,
                   const std::function<Picture(int)>& draw) {
  for (int i = 0; i < count; ++i) out.push_back({category + "_" + std::to_string(first + i), [draw, i] { return draw(i); }});
}

}  // namespace shop

inline std::vector<Entry> ShopSprites() {
  std::vector<Entry> out;
  shop::AddSet(out, "AngelCloth", 1, 5, [](int i) { return shop::Dress(shop::ANGEL_CLOTHS[i]); });
  shop::AddSet(out, "DemonCloth", 1, 5, [](int i) { return shop::Dress(shop::DEMON_CLOTHS[i]); });
  shop::AddSet(out, "AngelShoe", 1, 4, [](int i) { return shop::ShoePair(shop::ANGEL_SHOES[i]); });
  shop::AddSet(out, "DemonShoe", 1, 4, [](int i) { return shop::ShoePair(shop::DEMON_SHOES[i]); });
  const std::function<Picture()> angelTrails[] = {shop::NoTrail, shop::Feathers, shop::Stars,
                                                  [] { return shop::Petals(0xFFE066, 0xFFFFFF); }};
  const std::function<Picture()> demonTrails[] = {shop::NoTrail, shop::Bats, shop::Ghosts,
                                                  [] { return shop::Petals(0xE23A4E, 0x2A1830); }};
  shop::AddSet(out, "AngelEffect", 0, 4, [angelTrails](int i) { return angelTrails[i](); });
  shop::AddSet(out, "DemonEffect", 0, 4, [demonTrails](int i) { return demonTrails[i](); });
  shop::AddSet(out, "HairHair", 1, 5, [](int i) { return shop::HairStyle(shop::HAIRS[i]); });
  const Entry screen[] = {
      {"shop_panel", shop::Panel},       {"shop_tile", shop::Tile},
      {"shop_tile_shadow", shop::TileShadow}, {"shop_select", shop::Select},
      {"shop_check", shop::Check},       {"shop_lock", shop::Lock},
      {"shop_price", [] { return shop::Pill(0xC9A24A, 0xFFFBEA, 0xFFE9A8); }},
      {"shop_ad_price", [] { return shop::Pill(0x0E5A2A, 0x7DF09A, 0x22A845); }},
      {"shop_close", shop::Close},       {"shop_tab", [] { return shop::Tab(false); }},
      {"shop_tab_left", [] { return shop::Tab(true); }},
      {"shop_comb", shop::Comb},         {"shop_category", shop::Category},
      {"shop_cat_cloth", shop::CategoryCloth}, {"shop_cat_shoe", shop::CategoryShoe},
      {"shop_cat_effect", shop::CategoryEffect}, {"shop_counter", shop::Counter},
      {"shop_free", shop::Free},
  };
  for (const Entry& e : screen) out.push_back(e);
  return out;
}

}  // namespace sprites
