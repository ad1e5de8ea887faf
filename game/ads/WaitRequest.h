// One format's request slot: load requests are at least a second apart, and
// each failure in a row pushes the next one back twice as far as the last.
#pragma once
#include "game/ads/RequestType.h"

namespace Zentor::Bundles::Internal {

class WaitRequest {
 public:
  static constexpr float DELAY_TIME = 1.0f;  // spacing added after every request

  explicit WaitRequest(RequestType type) : m_requestType(type) {}

  RequestType CurType() const { return m_requestType; }
  int RequestCount() const { return m_requestCount; }  // failed loads in a row

  // Every frame: while waitTime > 0 it runs down by the frame time (it may end just below 0).
  void Countdown(float deltaTime);
  void AddDelayTime();    // waitTime += 1
  // waitTime += 0 for the first failure in a row, else 2^(RequestCount - 1); then RequestCount + 1.
  void AddFailTime();
  void RemoveFailTime();  // waitTime := 0, RequestCount := 0
  bool IsReadyRequest() const { return waitTime <= 0; }

  float waitTime = 0;  // seconds until the next request may go out

 private:
  int m_requestCount = 0;
  RequestType m_requestType;
};

}  // namespace Zentor::Bundles::Internal
