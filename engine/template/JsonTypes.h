// JSON conversions of the platform's value types, shared by templates,
// materials and settings: vectors are arrays ([x, y, z]), a rotation is Euler
// degrees ([x, y, z]) or a quaternion ([x, y, z, w]), a colour is an array of
// 3 or 4 floats or a "RRGGBB"/"RRGGBBAA" hex text.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace glm {
void to_json(nlohmann::json& j, const vec2& v);
void from_json(const nlohmann::json& j, vec2& v);
void to_json(nlohmann::json& j, const vec3& v);
void from_json(const nlohmann::json& j, vec3& v);
void to_json(nlohmann::json& j, const vec4& v);
void from_json(const nlohmann::json& j, vec4& v);
void to_json(nlohmann::json& j, const quat& q);    // Euler degrees
void from_json(const nlohmann::json& j, quat& q);  // Euler degrees or [x, y, z, w]
}  // namespace glm

namespace engine {
// A rotation from the numbers of its array, as from_json reads one: four are a
// quaternion [x, y, z, w], fewer or more the first three Euler degrees (missing
// ones 0). For readers that see the numbers before any JSON value exists.
Quat RotationFromNumbers(const float* numbers, size_t count);

void to_json(nlohmann::json& j, const Color& c);
void from_json(const nlohmann::json& j, Color& c);
}  // namespace engine
