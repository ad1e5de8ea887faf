// Shared small tools: random draws over lists, damping, delayed calls,
// blinking, integer interpolation, time and language texts, colours from hex, point rotation.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/log/Log.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "game/frame/Singleton.h"

namespace game {

// The device languages the display names know, numbered like the platform's enumeration.
enum class SystemLanguage : int32_t {
  Afrikaans = 0, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
  English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
  Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian,
  Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
  ChineseSimplified, ChineseTraditional, Unknown,
};

class ToolMgr : public Singleton<ToolMgr> {
 public:
  void Init() {}
  void Clear() {}

  // Empty: logs "getrandom list is null", 0. One element: it. Otherwise a
  // uniform draw from list[0] to list[1], both inclusive.
  int RandomRange(const std::vector<int>& list);
  // A uniformly chosen element, removed from the list; empty: logs, T{}.
  template <class T>
  T RandomAndRemove(std::vector<T>& list);
  // Element i is chosen when a draw in [0, total) falls in its weight's span;
  // weight 0 is never chosen. Mismatched lengths log and give list[0].
  template <class T>
  T RandomWithWeight(const std::vector<T>& list, const std::vector<int>& weightList);
  // Sum with 32-bit wrap-around.
  static int SumList(const std::vector<int>& list);
  // The first index whose running weight sum exceeds draw; -1 when none does.
  static int WeightedIndex(const std::vector<int>& weightList, int draw);

  // Moves current towards target by |target - current| * DampenFactor + minStep * elapsed, never past it.
  static float Dampen(float current, float target, float dampening, float elapsed, float minStep);
  static float DampenFactor(float dampening, float elapsed);  // 1 - e^(-dampening * elapsed)
  static int Range(int min, int max);         // max exclusive
  static int RangeWithMax(int min, int max);  // both inclusive
  static bool RangeTrueOrFalse();             // a uniform float in [0, 1] >= 0.5

  // Hides and shows go flashNum + 1 times, 0.05 s each way (game time); ends visible.
  void FlashGo(engine::GameObject* go, int flashNum);
  // Calls callBack once after delayTime seconds of game time (nothing if it is empty).
  void DelayCallBack(std::function<void()> callBack, float delayTime);

  // "mm:ss"; exactly 0 without containZero gives "--:--".
  std::string GetTimeDesc(float second, bool containZero);
  std::string GetLangDesc(SystemLanguage language);

  // t <= 0: a; t >= 1: b; else a + truncate(float(b - a) * t).
  static long long Lerp(long long a, long long b, float t);
  static int Lerp(int a, int b, float t);

  // The sprite "Atlas/<atlasName>/<spriteName>" on image, or no sprite when it is
  // missing (logged "setsprite is null<atlas>/<sprite>"); setNative sizes the image to it.
  static void SetSprite(engine::ui::Image* image, const std::string& spriteName, const std::string& atlasName = "UI",
                        bool setNative = false);

  // Six ("8D56D6") or eight hex digits (the last pair alpha), either case.
  static engine::Color HexToColor(const std::string& hex);
  // pos1 turned about centerPos by angle degrees: in the x-z plane when yAxis,
  // else in the x-y plane; the other coordinate comes from the centre.
  static engine::Vec3 GetRotPos(const engine::Vec3& pos1, const engine::Vec3& centerPos, float angle, bool yAxis);

 private:
  static engine::Routine FlashRoutine(engine::Ref<engine::GameObject> go, int flashNum);
  static engine::Routine DelayRoutine(std::function<void()> callBack, float delayTime);
};

template <class T>
T ToolMgr::RandomAndRemove(std::vector<T>& list) {
  if (list.empty()) {
    engine::Log::Error("getrandom list is null");
    return T{};
  }
  int index = Range(0, static_cast<int>(list.size()));
  T value = std::move(list[index]);
  list.erase(list.begin() + index);
  return value;
}

template <class T>
T ToolMgr::RandomWithWeight(const std::vector<T>& list, const std::vector<int>& weightList) {
  if (list.empty()) {
    engine::Log::Error("getrandom list is null");
    return T{};
  }
  if (list.size() == 1) return list[0];
  if (list.size() != weightList.size()) {
    engine::Log::Error("list and weight count is unique");
    return list[0];
  }
  int index = WeightedIndex(weightList, Range(0, SumList(weightList)));
  return index < 0 ? T{} : list[index];
}

}  // namespace game
