#include "game/ads/WaitRequest.h"

#include <cmath>

namespace Zentor::Bundles::Internal {

void WaitRequest::Countdown(float deltaTime) {
  if (waitTime > 0) waitTime -= deltaTime;
}

void WaitRequest::AddDelayTime() { waitTime += DELAY_TIME; }

void WaitRequest::AddFailTime() {
  // There is no upper bound: after 31 failures in a row the next wait is ~34 years.
  if (m_requestCount > 0) waitTime += std::ldexp(1.0f, m_requestCount - 1);
  ++m_requestCount;
}

void WaitRequest::RemoveFailTime() {
  waitTime = 0;
  m_requestCount = 0;
}

}  // namespace Zentor::Bundles::Internal
