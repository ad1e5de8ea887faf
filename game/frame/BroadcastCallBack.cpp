/*
 * Holds the empty array shared by messages without data, and the error lines PayloadAt logs before
 * it returns nothing.
 */
#include "game/frame/BroadcastCallBack.h"

#include <typeinfo>

#include "engine/log/Log.h"

namespace game {

const Payload& EmptyPayload() {
  // Built on the first call, so it is ready even during static initialisation.
  static const Payload EMPTY;
  return EMPTY;
}

namespace payload_detail {

void LogMissing(std::size_t index, std::size_t size) {
  engine::Log::Error("Msg payload has no element " + std::to_string(index) + " (it holds " +
                     std::to_string(size) + ")");
}

void LogWrongType(std::size_t index, const std::type_info& held, const std::type_info& asked) {
  engine::Log::Error("Msg payload element " + std::to_string(index) + " holds " + held.name() + ", not " +
                     asked.name());
}

}  // namespace payload_detail
}  // namespace game
