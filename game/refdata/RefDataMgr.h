// The start-up load of the four reference tables (sign, shop, task, spin, in
// that order), a resumable routine that start-up waits for before any manager
// reads a table:
//   RefDataMgr::Instance().InitBasic();
//   co_await engine::WaitFor(CoDelegator::Coroutine(RefDataMgr::Instance().Init()));
#pragma once
#include "engine/time/Routine.h"
#include "game/refdata/BaseRefDataMgr.h"

namespace game {

class RefDataMgr : public BaseRefDataMgr<RefDataMgr> {
 public:
  void InitBasic() {}  // nothing to prepare before the tables
  // Logs "RefDataMgr Init Start!!!", loads each table on CoDelegator and waits
  // for it, then logs "RefDataMgr Init End!!!".
  engine::Routine Init();

 private:
  friend class Singleton<RefDataMgr>;
  RefDataMgr() = default;
};

}  // namespace game
