/*
 * Converts vectors, rotations and colours to and from JSON arrays, leniently. Array elements are
 * read through At, which gives a fallback rather than throwing, so short or mistyped arrays still
 * yield a value. Both forms of rotation end in RotationFromNumbers, which also serves callers that
 * hold plain floats.
 */
#include "engine/template/JsonTypes.h"

#include <cstdlib>
#include <string>

namespace {

float At(const nlohmann::json& j, size_t i, float fallback = 0.0f) {
  return (j.is_array() && i < j.size() && j[i].is_number()) ? j[i].get<float>() : fallback;
}

}  // namespace

namespace glm {

void to_json(nlohmann::json& j, const vec2& v) { j = nlohmann::json::array({v.x, v.y}); }
void from_json(const nlohmann::json& j, vec2& v) { v = vec2(At(j, 0), At(j, 1)); }
void to_json(nlohmann::json& j, const vec3& v) { j = nlohmann::json::array({v.x, v.y, v.z}); }
void from_json(const nlohmann::json& j, vec3& v) { v = vec3(At(j, 0), At(j, 1), At(j, 2)); }
void to_json(nlohmann::json& j, const vec4& v) { j = nlohmann::json::array({v.x, v.y, v.z, v.w}); }
void from_json(const nlohmann::json& j, vec4& v) { v = vec4(At(j, 0), At(j, 1), At(j, 2), At(j, 3)); }

void to_json(nlohmann::json& j, const quat& q) { to_json(j, engine::math::ToEuler(q)); }

void from_json(const nlohmann::json& j, quat& q) {
  // Only w falls back to 1. The element count then picks the form: [0, 90, 0] is Euler degrees,
  // [0, 0, 0, 1] a quaternion.
  const float numbers[] = {At(j, 0), At(j, 1), At(j, 2), At(j, 3, 1.0f)};
  q = engine::RotationFromNumbers(numbers, j.is_array() && j.size() == 4 ? 4 : 3);
}

}  // namespace glm

namespace engine {

Quat RotationFromNumbers(const float* numbers, size_t count) {
  // The array order is x, y, z, w, but this constructor takes w first.
  if (count == 4) return glm::normalize(Quat(numbers[3], numbers[0], numbers[1], numbers[2]));
  auto at = [&](size_t i) { return i < count ? numbers[i] : 0.0f; };
  return math::Euler(Vec3(at(0), at(1), at(2)));
}

void to_json(nlohmann::json& j, const Color& c) { j = nlohmann::json::array({c.r, c.g, c.b, c.a}); }

void from_json(const nlohmann::json& j, Color& c) {
  if (j.is_string()) {
    std::string hex = j.get<std::string>();
    if (!hex.empty() && hex[0] == '#') hex.erase(0, 1);
    // A text of another length leaves c as it was.
    if (hex.size() != 6 && hex.size() != 8) return;
    unsigned long v = std::strtoul(hex.c_str(), nullptr, 16);
    // Six digits get an opaque alpha: FF8000 becomes FF8000FF, read as 1, 128/255, 0, 1.
    if (hex.size() == 6) v = (v << 8) | 0xFF;
    c = {((v >> 24) & 0xFF) / 255.0f, ((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f};
    return;
  }
  c = {At(j, 0, 1.0f), At(j, 1, 1.0f), At(j, 2, 1.0f), At(j, 3, 1.0f)};
}

}  // namespace engine
