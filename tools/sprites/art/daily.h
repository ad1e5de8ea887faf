// The daily sign-in's, the tasks' and the pause screen's sprites: their cards
// and tiles as plates drawn at their shown size, and the calendar, task-list
// and pause icons of the buttons that open them.
// Included at the end of SpriteArt.h, after the shop's sprites (it uses shop::Segment).
#pragma once
#include <vector>

namespace sprites {
namespace daily {

constexpr uint32_t INK = 0x2E1656;

// A desk calendar: two rings over a page with a red header and a grid of days.
inline Picture Calendar() {
  Painter paint(96, 96);
  paint.Fill(RoundedBox(10, 16, 86, 88, 12), Hex(INK));
  paint.Fill(RoundedBox(15, 21, 81, 83, 8), Hex(0xFFFFFF), Vertical(Hex(0xFFFFFF), Hex(0xE8E2F2), 21, 83));
  paint.Fill(RoundedBox(15, 21, 81, 40, 8), Hex(0xE0455A));
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) {
      const float x = 24 + col * 14.0f, y = 48 + row * 11.0f;
      paint.Fill(RoundedBox(x, y, x + 8, y + 6, 2), Hex(row == 1 && col == 2 ? 0xF5A623 : 0x8C7BA0));
    }
  for (float x : {32.0f, 64.0f}) {
    paint.Fill(RoundedBox(x - 5, 8, x + 5, 30, 5), Hex(INK));
    paint.Fill(RoundedBox(x - 2, 11, x + 2, 27, 2), Hex(0xC9C2D6));
  }
  return paint.Done();
}

// A clipboard with three ticked lines: the task list.
inline Picture TaskList() {
  Painter paint(96, 96);
  paint.Fill(RoundedBox(14, 12, 82, 90, 10), Hex(INK));
  paint.Fill(RoundedBox(19, 17, 77, 85, 7), Hex(0xF4EDE1));
  paint.Fill(RoundedBox(34, 6, 62, 22, 6), Hex(INK));
  paint.Fill(RoundedBox(38, 10, 58, 18, 3), Hex(0xF5A623));
  for (int i = 0; i < 3; ++i) {
    const float y = 36 + i * 16.0f;
    paint.Fill(Union(shop::Segment(26, y + 1, 31, y + 6, 2.5f), shop::Segment(31, y + 6, 39, y - 3, 2.5f)),
               Hex(0x22A845));
    paint.Fill(RoundedBox(44, y, 70, y + 5, 2.5f), Hex(0x8C7BA0));
  }
  return paint.Done();
}

// Two rounded bars, white in the ink outline.
inline Picture PauseBars(int n) {
  Painter paint(n, n);
  const float k = n / 64.0f;
  for (float x : {18.0f, 38.0f}) {
    paint.Fill(RoundedBox((x - 3) * k, 11 * k, (x + 11) * k, 53 * k, 6 * k), Hex(INK));
    paint.Fill(RoundedBox(x * k, 14 * k, (x + 8) * k, 50 * k, 4 * k), Hex(0xFFFFFF));
  }
  return paint.Done();
}

}  // namespace daily

inline std::vector<Entry> DailySprites() {
  using namespace daily;
  static const hud::PlateSpec plates[] = {
      {"sign_panel", 960, 1500, 60, 0x5E86A8, 0xFFFFFF, 0xE3F3FF, 1},
      {"sign_day", 250, 290, 36, 0x8C7BA0, 0xFFFFFF, 0xEDE6F6, 1},
      {"sign_day_today", 250, 290, 36, 0x9A5A00, 0xFFF6D0, 0xF5C542, 1},
      {"sign_day_done", 250, 290, 36, 0x5E5070, 0xC9C2D6, 0xA89CB8, 1},
      {"sign_day7", 530, 290, 36, 0x8C7BA0, 0xFFFFFF, 0xEDE6F6, 1},
      {"sign_day7_today", 530, 290, 36, 0x9A5A00, 0xFFF6D0, 0xF5C542, 1},
      {"sign_day7_done", 530, 290, 36, 0x5E5070, 0xC9C2D6, 0xA89CB8, 1},
      {"sign_claim", 380, 170, 48, 0x9A5A00, 0xFFE680, 0xF5A623, 1},
      {"sign_double", 380, 170, 48, 0x0E5A2A, 0x7DF09A, 0x22A845, 1},
      {"task_panel", 960, 1700, 60, 0x5E86A8, 0xFFFFFF, 0xE3F3FF, 1},
      {"task_row", 880, 250, 40, 0x8C7BA0, 0xFFFFFF, 0xF4EDE1, 1},
      {"task_icon_plate", 190, 190, 32, 0x8C7BA0, 0xFFFFFF, 0xE3D9F0, 1},
      {"pause_panel", 820, 1080, 56, 0x5E86A8, 0xFFFFFF, 0xE3F3FF, 1},
      {"pause_resume", 620, 170, 48, 0x9A5A00, 0xFFE680, 0xF5A623, 1},
      {"pause_option", 620, 150, 44, 0x7A6A52, 0xF7F1E8, 0xD9CBB5, 1},
      {"hud_pause", 130, 130, 36, 0x2E1656, 0x9C7BD1, 0x5B3A8C, 1},
      {"main_round", 200, 190, 44, 0x7A6A52, 0xFFFFFF, 0xE2D6C2, 1},
  };
  std::vector<Entry> out;
  hud::AddPlates(out, std::begin(plates), std::end(plates));
  out.push_back({"main_calendar", Calendar});
  out.push_back({"main_tasks", TaskList});
  out.push_back({"hud_pause_bars", [] { return PauseBars(72); }});
  return out;
}

}  // namespace sprites
