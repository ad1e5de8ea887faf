/*
 * Shared helpers that keep no state between calls. A weighted draw runs from SumList through Range
 * to WeightedIndex, and Dampen takes its share of the distance from DampenFactor. FlashGo and
 * DelayCallBack hand a routine to CoDelegator and return while it is still waiting, so their
 * effects come later. The rest compute a value or update an image at once.
 */
#include "game/frame/ToolMgr.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/CoDelegator.h"
#include "game/frame/LocalAssetMgr.h"
#include "game/frame/Util.h"

namespace game {

int ToolMgr::RandomRange(const std::vector<int>& list) {
  if (list.empty()) {
    engine::Log::Error("getrandom list is null");
    return 0;
  }
  // Only the first two elements count as bounds; further ones are ignored.
  if (list.size() == 1) return list[0];
  return RangeWithMax(list[0], list[1]);
}

int ToolMgr::SumList(const std::vector<int>& list) {
  uint32_t sum = 0;  // unsigned: wraps instead of overflowing
  for (int v : list) sum += static_cast<uint32_t>(v);
  return static_cast<int>(sum);
}

// With weights {2, 0, 3}, draws 0 and 1 give index 0, and 2 to 4 give index 2. Index 1 is never
// hit, because a zero weight leaves the running sum where it was. A draw of 5 gives -1. The sum is
// 64 bits wide so that large weights do not overflow it.
int ToolMgr::WeightedIndex(const std::vector<int>& weightList, int draw) {
  int64_t running = 0;
  for (size_t i = 0; i < weightList.size(); ++i) {
    running += weightList[i];
    if (running > draw) return static_cast<int>(i);
  }
  return -1;
}

// The exponential makes damping independent of the frame rate: two calls of half the time leave
// the same part of the distance as one call of the whole. A dampening of 5 over 0.1 s covers 1 -
// e^-0.5, about 0.39.
float ToolMgr::DampenFactor(float dampening, float elapsed) {
  constexpr float E = 2.7182817f;
  return 1.0f - std::pow(E, -dampening * elapsed);
}

// The damped share alone would only creep closer; minStep, in units per second, makes it arrive.
// From 0 to 10 with dampening 5, elapsed 0.1 and minStep 1, the step is about 3.93 + 0.1 = 4.03.
// Once the step reaches the distance, target itself is returned, so there is no overshoot.
float ToolMgr::Dampen(float current, float target, float dampening, float elapsed, float minStep) {
  float distance = std::fabs(target - current);
  float step = distance * DampenFactor(dampening, elapsed) + minStep * elapsed;
  if (distance <= step) return target;
  return current + (target > current ? step : -step);
}

int ToolMgr::Range(int min, int max) { return engine::Random::Range(min, max); }

// Reversed bounds return min before the distribution is built, since uniform_int_distribution
// requires min <= max.
int ToolMgr::RangeWithMax(int min, int max) {
  // The same draw as Range(min, max + 1), without the overflow at the largest int.
  if (max < min) return min;
  return std::uniform_int_distribution<int>(min, max)(engine::Random::Engine());
}

bool ToolMgr::RangeTrueOrFalse() { return engine::Random::Value() >= 0.5f; }

// The object may be destroyed during either wait, so the reference is tested again before each
// use. With flashNum 2 the loop runs three times and takes about 0.3 s; a negative flashNum does
// nothing.
engine::Routine ToolMgr::FlashRoutine(engine::Ref<engine::GameObject> go, int flashNum) {
  for (int i = 0; i <= flashNum; ++i) {
    if (!go) co_return;
    go->SetActive(false);
    co_await engine::WaitForSeconds(0.05f);
    if (!go) co_return;
    go->SetActive(true);
    co_await engine::WaitForSeconds(0.05f);
  }
}

void ToolMgr::FlashGo(engine::GameObject* go, int flashNum) {
  CoDelegator::Coroutine(FlashRoutine(engine::Ref<engine::GameObject>(go), flashNum));
}

// The callback is taken by value so that the routine owns it through the wait; whatever it
// captures by pointer or reference must live that long too.
engine::Routine ToolMgr::DelayRoutine(std::function<void()> callBack, float delayTime) {
  co_await engine::WaitForSeconds(delayTime);
  if (callBack) callBack();
}

void ToolMgr::DelayCallBack(std::function<void()> callBack, float delayTime) {
  CoDelegator::Coroutine(DelayRoutine(std::move(callBack), delayTime));
}

// 75.9 is cut to 75 and gives "01:15"; 6000 gives "100:00", as minutes are not folded into hours.
// Only an exact 0 can give dashes: 0.4 gives "00:00".
std::string ToolMgr::GetTimeDesc(float second, bool containZero) {
  if (second == 0.0f && !containZero) return "--:--";
  // Truncation towards zero, clamped so that an absurd value cannot overflow.
  double truncated = std::trunc(static_cast<double>(second));
  // NaN would slip through both comparisons below, and casting it to int is undefined, so it is
  // replaced first.
  if (!(truncated == truncated)) truncated = 0;  // NaN
  if (truncated > INT32_MAX) truncated = INT32_MAX;
  if (truncated < INT32_MIN) truncated = INT32_MIN;
  int total = static_cast<int>(truncated);
  int minutes = total / 60;
  int seconds = total - minutes * 60;
  std::string minuteText = (total <= 599 ? "0" : "") + Util::ToText(minutes);
  std::string secondText = (seconds <= 9 ? "0" : "") + Util::ToText(seconds);
  return minuteText + ":" + secondText;
}

std::string ToolMgr::GetLangDesc(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Chinese: return "中文";
    case SystemLanguage::Dutch: return "Nederlands";
    case SystemLanguage::French: return "Français";
    case SystemLanguage::German: return "Deutsch";
    case SystemLanguage::Greek: return "Ελληνικά";
    case SystemLanguage::Italian: return "Italiano";
    case SystemLanguage::Japanese: return "日本語";
    case SystemLanguage::Korean: return "한국의";
    case SystemLanguage::Portuguese: return "Português (BR)";
    case SystemLanguage::Romanian: return "Português (PT)";
    case SystemLanguage::Russian: return "Русский";
    case SystemLanguage::SerboCroatian: return "Español (AL)";
    case SystemLanguage::Spanish: return "Español (ES)";
    case SystemLanguage::Turkish: return "Türk";
    case SystemLanguage::Ukrainian: return "Українська";
    default: return "English";
  }
}

namespace {
// a + truncate(float(b - a) * t) for 0 < t < 1. The difference is taken in
// double so that it cannot overflow, and the step is kept between a and b,
// which float rounding of a large difference could otherwise pass.
long long LerpStep(long long a, long long b, float t) {
  // Truncating the step rather than the result rounds towards a in both directions: at t = 0.25, 0
  // to 10 gives 2, and 10 to 0 gives 8.
  float difference = static_cast<float>(static_cast<double>(b) - static_cast<double>(a));
  double step = std::trunc(static_cast<double>(difference * t));
  double low = std::min(0.0, static_cast<double>(b) - static_cast<double>(a));
  double high = std::max(0.0, static_cast<double>(b) - static_cast<double>(a));
  step = std::clamp(step, low, high);
  return static_cast<long long>(static_cast<double>(a) + step);
}
}  // namespace

// The ends are returned as they are, so they stay exact even where a float could not hold the
// difference.
long long ToolMgr::Lerp(long long a, long long b, float t) {
  if (t <= 0) return a;
  if (t >= 1) return b;
  return LerpStep(a, b, t);
}

int ToolMgr::Lerp(int a, int b, float t) {
  if (t <= 0) return a;
  if (t >= 1) return b;
  // The step is clamped between the two ends, so the result fits an int again.
  return static_cast<int>(LerpStep(a, b, t));
}

void ToolMgr::SetSprite(engine::ui::Image* image, const std::string& spriteName, const std::string& atlasName,
                        bool setNative) {
  if (!image) return;
  auto sprite = LocalAssetMgr::Instance().Load_UISprite(atlasName, spriteName);
  if (!sprite) engine::Log::Error("setsprite is null" + atlasName + "/" + spriteName);
  // A missing sprite clears the image instead of leaving the old picture, while the size stays as
  // it was even with setNative.
  image->SetSprite(sprite ? std::string_view(sprite->path) : std::string_view());
  if (setNative && sprite)
    if (auto* rect = image->GetComponent<engine::ui::RectTransform>())
      rect->SetSize(engine::Vec2(static_cast<float>(sprite->Width()), static_cast<float>(sprite->Height())));
}

namespace {
// A character that is not a hex digit counts as 0 and raises no error.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}
// Reads the pair starting at index at: "8D" is 8 * 16 + 13 = 141, which gives about 0.55. A pair
// that is cut short or absent gives 0.
float HexByte(const std::string& hex, size_t at) {
  if (at + 1 >= hex.size()) return 0.0f;
  return static_cast<float>(HexDigit(hex[at]) * 16 + HexDigit(hex[at + 1])) / 255.0f;
}
}  // namespace

// The pairs are read from index 0, so the text must not start with a "#". Alpha is 1 unless there
// are characters after the sixth.
engine::Color ToolMgr::HexToColor(const std::string& hex) {
  float alpha = hex.size() > 6 ? HexByte(hex, 6) : 1.0f;
  return engine::Color{HexByte(hex, 0), HexByte(hex, 2), HexByte(hex, 4), alpha};
}

// The factor is pi / 180. About the origin, (1, 0, 0) turned by 90 degrees goes to (0, 0, 1) with
// yAxis and to (0, 1, 0) without, apart from float rounding.
engine::Vec3 ToolMgr::GetRotPos(const engine::Vec3& pos1, const engine::Vec3& centerPos, float angle, bool yAxis) {
  float radians = angle * 0.017453292f;
  float c = std::cos(radians);
  float s = std::sin(radians);
  engine::Vec3 d = pos1 - centerPos;
  if (yAxis) return {centerPos.x + d.x * c - d.z * s, centerPos.y, centerPos.z + d.z * c + d.x * s};
  return {centerPos.x + d.x * c - d.y * s, centerPos.y + d.y * c + d.x * s, centerPos.z};
}

}  // namespace game
