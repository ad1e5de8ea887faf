// A stand-alone height component of the part family: maps a value to a
// height between two limits. Nothing attaches it by code.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/template/ComponentRegistry.h"

namespace game {

enum class MaskXYZ : int32_t { X = 0, Y = 1, Z = 2 };

class PlayerPart : public engine::Component {
 public:
  COMPONENT_TYPE();

  float min_height = 0;
  float max_height = 1;
  float progress = 0;
  MaskXYZ xyz = MaskXYZ::X;  // stored, not read

  float GetHeight(float value) const;          // min_height to max_height, value clamped to 0..1
  void ChangePart(float value, bool isSkip);   // progress := value
  void Reset();                                // progress := 0
  void SetHeight(float min, float max);
  void SetCtrlEnable(bool enable);             // accepted; no effect
};

}  // namespace game
