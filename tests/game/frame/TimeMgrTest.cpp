// Time stamps, the date text, and the time-update handler's registration.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "engine/log/Log.h"
#include "game/frame/Send.h"
#include "game/frame/TimeMgr.h"

namespace game {
namespace {

TEST(TimeMgr, StampsAndTheDateTextFollowTheClock) {
  int64_t seconds = TimeMgr::GetTimeStamp(true);
  int64_t millis = TimeMgr::GetTimeStamp(false);
  EXPECT_GT(seconds, 1700000000);
  // The two stamps come from separate readings of the clock, so a second may turn over between
  // them; a difference of one is therefore allowed.
  EXPECT_LE(std::abs(millis / 1000 - seconds), 1);
  EXPECT_TRUE(std::regex_match(TimeMgr::GetDateTimeDesc(),
                               std::regex(R"(\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d{2}:\d{2} (AM|PM))")))
      << TimeMgr::GetDateTimeDesc();
}

TEST(TimeMgr, ItsHandlerListensOnlyBetweenInitAndClear) {
  // Send and TimeMgr are shared instances, so a handler left registered by an earlier test would
  // already break this count; the Clear below keeps this test from doing the same.
  EXPECT_EQ(Send::Instance().HandlerCount(SendType::TimeUpdate), 0);
  TimeMgr::Instance().Init();
  EXPECT_EQ(Send::Instance().HandlerCount(SendType::TimeUpdate), 1);
  engine::LogCapture log;
  Send::SendMsg(SendType::TimeUpdate, MakePayload(0.5f));
  // A payload with its one float must be taken without a single log line.
  EXPECT_TRUE(log.Lines().empty());
  Send::SendMsg(SendType::TimeUpdate);  // the one element it expects is missing
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Msg payload has no element 0 (it holds 0)"));
  TimeMgr::Instance().Clear();
  EXPECT_EQ(Send::Instance().HandlerCount(SendType::TimeUpdate), 0);
}

}  // namespace
}  // namespace game
