/*
 * Maps a value to a height on the straight line from min_height to max_height; GetHeight clamps
 * its input but ChangePart stores progress as given, so with limits 2 and 6 a value of 0.25 gives
 * 3 and 1.5 gives 6.
 */
#include "game/gameplay/PlayerPart.h"

#include <algorithm>

namespace game {

REGISTER_COMPONENT(PlayerPart, engine::Field("min_height", &PlayerPart::min_height),
                   engine::Field("max_height", &PlayerPart::max_height),
                   engine::Field("progress", &PlayerPart::progress));

float PlayerPart::GetHeight(float value) const {
  const float t = std::clamp(value, 0.0f, 1.0f);
  return min_height + (max_height - min_height) * t;
}

void PlayerPart::ChangePart(float value, bool /*isSkip*/) { progress = value; }

void PlayerPart::Reset() { progress = 0; }

void PlayerPart::SetHeight(float min, float max) {
  min_height = min;
  max_height = max;
}

void PlayerPart::SetCtrlEnable(bool /*enable*/) {}

}  // namespace game
