#include "game/progression/SpinMgr.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "game/frame/Counters.h"
#include "game/frame/ToolMgr.h"

namespace game {

REGISTER_COMPONENT(SpinMgr);

void SpinMgr::Init() { InitDic(); }

void SpinMgr::InitDic() {
  // The wheels of every level read this list; it is built once and never changes.
  if (built_) return;
  built_ = true;
  for (const auto& [index, ref] : RefSpin::cacheMap) {
    if (!ref) continue;
    infoList.emplace_back(ref);
    // A negative weight would take draws away from the slots after it; it counts as 0.
    if (ref->Probability < 0) engine::Log::Warning("SpinMgr: negative weight of spin slot " + std::to_string(index));
    totalProbability = counters::SaturatingAdd(totalProbability, std::max<int32_t>(0, ref->Probability));
  }
}

int32_t SpinMgr::GetSpinIndex() const {
  // With a total of 0 no draw is needed: the walk passes every record anyway.
  const int32_t r = totalProbability > 0 ? ToolMgr::RangeWithMax(1, totalProbability) : 1;
  return IndexForDraw(r);
}

int32_t SpinMgr::IndexForDraw(int32_t r) const {
  if (infoList.empty()) return 0;
  int64_t sum = 0;  // wide: a table of large weights must not wrap
  for (const SpinInfo& info : infoList) {
    if (info.refSpin->Probability <= 0) continue;
    sum += info.refSpin->Probability;
    if (sum >= r) return info.refSpin->Index;
  }
  return infoList.back().refSpin->Index;
}

const SpinInfo* SpinMgr::GetSpinInfo(int32_t index) const {
  for (const SpinInfo& info : infoList)
    if (info.refSpin->Index == index) return &info;
  return nullptr;
}

}  // namespace game
