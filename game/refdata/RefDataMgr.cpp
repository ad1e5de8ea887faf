/*
 * Loads the reference tables one by one as a routine. Each load runs on CoDelegator and is awaited
 * until the shared counter pendings is back at zero, so the closing log line comes after the last
 * table was read.
 */
#include "game/refdata/RefDataMgr.h"

#include "game/frame/CoDelegator.h"
#include "game/refdata/RefShop.h"
#include "game/refdata/RefSign.h"
#include "game/refdata/RefSpin.h"
#include "game/refdata/RefTask.h"

namespace game {

engine::Routine RefDataMgr::Init() {
  engine::Log::Info("RefDataMgr Init Start!!!");
  // One after another: each load finishes before the next starts.
  co_await engine::WaitFor(CoDelegator::Coroutine(Co_LoadGeneric(&RefSign::cacheMap)));
  co_await engine::WaitFor(CoDelegator::Coroutine(Co_LoadGeneric(&RefShop::cacheMap)));
  co_await engine::WaitFor(CoDelegator::Coroutine(Co_LoadGeneric(&RefTask::cacheMap)));
  co_await engine::WaitFor(CoDelegator::Coroutine(Co_LoadGeneric(&RefSpin::cacheMap)));
  engine::Log::Info("RefDataMgr Init End!!!");
}

}  // namespace game
