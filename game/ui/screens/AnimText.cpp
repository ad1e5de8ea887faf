/*
 * Counts a displayed integer towards its target as frames pass. SetTarget either jumps or notes
 * the starting number and resets the clock; Update then moves the clock on and rewrites the text.
 * A clock at or past animTime means no count is running.
 */
#include "game/ui/screens/AnimText.h"

#include <cstdlib>

#include "engine/time/Time.h"
#include "game/frame/ToolMgr.h"
#include "game/frame/Util.h"

namespace game {

REGISTER_COMPONENT(AnimText, engine::Field("text", &AnimText::text), engine::Field("fontSize", &AnimText::fontSize),
                   engine::Field("color", &AnimText::color), engine::Field("alignment", &AnimText::alignment),
                   engine::Field("raycastTarget", &AnimText::raycastTarget), engine::Field("font", &AnimText::font),
                   engine::Field("headStr", &AnimText::headStr), engine::Field("animTime", &AnimText::animTime),
                   engine::Field("skipNumLimit", &AnimText::skipNumLimit));

void AnimText::SetTarget(int32_t v) {
  // In 64 bits: the distance between two far-apart 32-bit values does not fit in 32.
  const int64_t distance = std::llabs(static_cast<int64_t>(curValue) - v);
  if (distance <= skipNumLimit || skipAnim) {
    lastValue = curValue = targetValue = v;
    // Marks the count as finished, so Update does not go on with an older one and overwrite the
    // jump.
    curAnimTime = animTime;
    skipAnim = false;
    WriteText();
    return;
  }
  targetValue = v;
  // Starts from the number on screen: a new target of 0 set while 40 is showing counts down from
  // 40.
  lastValue = curValue;
  curAnimTime = 0;
}

void AnimText::Update() {
  if (curAnimTime >= animTime) return;
  curAnimTime += engine::Time::DeltaTime();
  // The last step takes the target itself, since the final frame usually overshoots animTime.
  curValue = curAnimTime >= animTime ? targetValue : CountAt(lastValue, targetValue, curAnimTime / animTime);
  WriteText();
}

void AnimText::OnDisable() { skipAnim = true; }

int32_t AnimText::CountAt(int32_t from, int32_t to, float t) { return ToolMgr::Lerp(from, to, t); }

void AnimText::WriteText() { SetText(headStr + Util::ToText(static_cast<int>(curValue))); }

}  // namespace game
