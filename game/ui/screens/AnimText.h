// A text that counts its number up or down to a new value over animTime
// seconds, written after headStr. Small changes, and the first change after
// it is shown, jump instead of counting.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace game {

class AnimText : public engine::ui::Text {
 public:
  COMPONENT_TYPE();

  std::string headStr;       // written before the number
  float animTime = 0.5f;     // length of a count, seconds
  float curAnimTime = 0;     // time into the current count
  int32_t targetValue = 0;   // counted to
  int32_t curValue = 0;      // shown
  int32_t lastValue = 0;     // counted from
  bool skipAnim = true;      // the next change jumps
  int32_t skipNumLimit = 3;  // differences up to this jump

  void SetHeadStr(std::string_view value) { headStr = std::string(value); }
  void SetAnimTime(float value) { animTime = value; }
  void SetTarget(int32_t v);

  void Update() override;      // one step of the count
  void OnDisable() override;   // the next change jumps
  // The value shown at fraction t (0..1) of a count from `from` to `to`.
  static int32_t CountAt(int32_t from, int32_t to, float t);

 private:
  void WriteText();  // headStr followed by curValue
};

}  // namespace game
