/*
 * Maps the analytics enums to the fixed lower-case texts that event records carry. Each function
 * returns a view of a string literal, so the result stays valid for the whole run and nothing is
 * allocated.
 */
#include "engine/sdk/AnalyticsService.h"

namespace engine::sdk {

std::string_view ProgressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer. With no
  // default label, a compiler can still warn when a new enumerator has no case.
  return "undefined";
}

std::string_view AdActionName(AdAction action) {
  switch (action) {
    case AdAction::Clicked: return "clicked";
    case AdAction::Show: return "show";
    case AdAction::FailedShow: return "failed_show";
    case AdAction::RewardReceived: return "reward_received";
    case AdAction::Request: return "request";
    case AdAction::Loaded: return "loaded";
    case AdAction::Undefined: return "undefined";
  }
  return "undefined";
}

std::string_view AdTypeName(AdType type) {
  switch (type) {
    case AdType::Undefined: return "undefined";
    case AdType::Video: return "video";
    case AdType::RewardedVideo: return "rewarded_video";
    case AdType::Playable: return "playable";
    case AdType::Interstitial: return "interstitial";
    case AdType::OfferWall: return "offer_wall";
    case AdType::Banner: return "banner";
  }
  return "undefined";
}

}  // namespace engine::sdk
