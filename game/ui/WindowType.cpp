/*
 * Converts the window type and the opening animation to and from JSON, with one name table per
 * enum shared by both directions. A table is indexed by the enum's number, so its order must
 * follow the enumerators in the header.
 */
#include "game/ui/WindowType.h"

#include <array>
#include <string>
#include <string_view>

namespace game {

namespace {

constexpr std::array<std::string_view, 4> WINDOW_TYPE_NAMES{"Normal", "Modal", "Tips", "System"};
constexpr std::array<std::string_view, 6> OPEN_ANIM_NAMES{"None", "Position", "Scale", "Alpha", "ScaleAndAlpha", "Custom"};

template <class E, std::size_t N>
void WriteEnum(nlohmann::json& j, E value, const std::array<std::string_view, N>& names) {
  const auto i = static_cast<std::size_t>(value);
  // A negative value casts to a huge index, so it fails the same test as one past the table. Such
  // values are written as plain numbers: 9 goes out as 9 and ReadEnum takes it back unchanged.
  j = i < N ? nlohmann::json(std::string(names[i])) : nlohmann::json(static_cast<int32_t>(value));
}

// A name or any integer; other JSON is a type error for the template loader to report.
template <class E, std::size_t N>
void ReadEnum(const nlohmann::json& j, E& value, const std::array<std::string_view, N>& names) {
  if (j.is_number_integer()) {
    value = static_cast<E>(j.get<int32_t>());
    return;
  }
  if (j.is_string()) {
    const auto& text = j.get_ref<const std::string&>();
    // The match is exact, so "Modal" gives 1 while "modal" falls through to the type error.
    for (std::size_t i = 0; i < N; ++i)
      if (names[i] == text) {
        value = static_cast<E>(i);
        return;
      }
  }
  throw nlohmann::json::type_error::create(302, "not a known name or number: " + j.dump(), &j);
}

}  // namespace

void to_json(nlohmann::json& j, WindowType value) { WriteEnum(j, value, WINDOW_TYPE_NAMES); }
void from_json(const nlohmann::json& j, WindowType& value) { ReadEnum(j, value, WINDOW_TYPE_NAMES); }
void to_json(nlohmann::json& j, OpenAnimType value) { WriteEnum(j, value, OPEN_ANIM_NAMES); }
void from_json(const nlohmann::json& j, OpenAnimType& value) { ReadEnum(j, value, OPEN_ANIM_NAMES); }

}  // namespace game
