// Which canvas a window lives in and how it comes into view and leaves it.
// Templates give either the value's name ("Modal") or its number.
#pragma once
#include <cstdint>

#include <nlohmann/json.hpp>

namespace game {

enum class WindowType : int32_t {
  Normal = 0,  // normalCanvas
  Modal = 1,   // modalCanvas
  Tips = 2,    // tipCanvas
  System = 3,  // systemCanvas
};

enum class OpenAnimType : int32_t {
  None = 0,           // no tween; the hook runs at once
  Position = 1,       // local position between defaultPos and openPos
  Scale = 2,          // local scale between 0 and 1
  Alpha = 3,          // canvas group alpha between 0 and 1
  ScaleAndAlpha = 4,  // both at once
  Custom = 5,         // not implemented: the hook runs at once and "未实现" is logged
};

void to_json(nlohmann::json& j, WindowType value);
void from_json(const nlohmann::json& j, WindowType& value);
void to_json(nlohmann::json& j, OpenAnimType value);
void from_json(const nlohmann::json& j, OpenAnimType& value);

}  // namespace game
