// The spin wheel's slots, one per record of "refdata/spin" in table order, and
// the weighted draw that picks where a wheel stops.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/template/ComponentRegistry.h"
#include "game/frame/SingletonMonoBehavior.h"
#include "game/progression/SpinInfo.h"

namespace game {

class SpinMgr : public SingletonMonoBehavior<SpinMgr> {
 public:
  COMPONENT_TYPE();

  std::vector<SpinInfo> infoList;  // one per spin record, in the record cache's order
  int32_t totalProbability = 0;    // sum of the records' weights

  void Init();  // InitDic, once at start-up
  void Clear() {}
  void InitMsg() {}
  void ClearMsg() {}
  void InitDic();  // builds infoList and totalProbability; a second call changes nothing

  // The Index of a record drawn by weight: weight 0 is never drawn; with all
  // weights 0 the last record; with no records 0.
  int32_t GetSpinIndex() const;
  // The Index for the draw r in 1..totalProbability (the step after the random number).
  int32_t IndexForDraw(int32_t r) const;
  const SpinInfo* GetSpinInfo(int32_t index) const;  // the first slot with that Index, or null

 private:
  bool built_ = false;
};

}  // namespace game
