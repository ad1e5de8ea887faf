/*
 * Each record passes its stored fields to one call on the analytics service; the two design events
 * share a call name and differ only in the payload type they pass.
 */
#include "game/ads/AnalyticsServiceEvent.h"

#include "engine/sdk/Services.h"

namespace Zentor::Bundles::Internal {

using engine::sdk::Services;

void ProgressEvent::Track() const { Services::Analytics().ProgressionEvent(status, progress, score); }
void DesignEvent::Track() const { Services::Analytics().DesignEvent(eventName, eventValue); }
void DesignArrayEvent::Track() const { Services::Analytics().DesignEvent(eventName, eventValue); }
void AdEvent::Track() const { Services::Analytics().AdEvent(action, type, sdkName, placement); }

}  // namespace Zentor::Bundles::Internal
