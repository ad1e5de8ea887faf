// Value types shared by the widgets: a rectangle, text anchors, image fill
// settings. Enums read from templates as their names ("MiddleCenter") or numbers.
#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine::ui {

// Axis-aligned rectangle; x, y is the bottom-left corner (y up).
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;
  float XMin() const { return x; }
  float YMin() const { return y; }
  float XMax() const { return x + width; }
  float YMax() const { return y + height; }
  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + width, y + height}; }
  Vec2 Size() const { return {width, height}; }
  Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool operator==(const UiRect&) const = default;
};

// Where a text sits in its rect (and, for 3D text, which point of the text is the origin).
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Simple draws the whole sprite; Filled draws the part given by the fill settings.
enum class ImageType { Simple, Filled };

// How a filled image is cut. Horizontal and Vertical fill from the origin edge
// (origin 0: left or bottom, 1: right or top); the radial kinds turn about the
// origin corner, edge or centre (origin 0..3: bottom, right, top, left for
// Radial180 and Radial360; bottom-left, top-left, top-right, bottom-right for Radial90).
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

namespace detail {
template <class E, size_t N>
void EnumToJson(nlohmann::json& j, E e, const std::string_view (&names)[N]) {
  size_t i = static_cast<size_t>(e);
  j = i < N ? nlohmann::json(std::string(names[i])) : nlohmann::json(static_cast<int>(i));
}
// Accepts a name or an index; anything else is a type error the template loader reports.
template <class E, size_t N>
void EnumFromJson(const nlohmann::json& j, E& e, const std::string_view (&names)[N]) {
  if (j.is_number_integer()) {
    long long i = j.get<long long>();
    if (i >= 0 && static_cast<size_t>(i) < N) {
      e = static_cast<E>(i);
      return;
    }
  } else if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    for (size_t i = 0; i < N; ++i)
      if (names[i] == s) {
        e = static_cast<E>(i);
        return;
      }
  }
  throw nlohmann::json::type_error::create(302, "not a known name or index: " + j.dump(), &j);
}
}  // namespace detail

#define ENGINE_UI_ENUM_JSON(E, ...)                                                              \
  inline constexpr std::string_view E##_NAMES[] = {__VA_ARGS__};                                            \
  inline void to_json(nlohmann::json& j, E e) { detail::EnumToJson(j, e, E##_NAMES); }           \
  inline void from_json(const nlohmann::json& j, E& e) { detail::EnumFromJson(j, e, E##_NAMES); }

ENGINE_UI_ENUM_JSON(TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                    "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight")
ENGINE_UI_ENUM_JSON(ImageType, "Simple", "Filled")
ENGINE_UI_ENUM_JSON(FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360")

}  // namespace engine::ui
