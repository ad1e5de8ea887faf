/*
 * Stores a reference as its path text; reading one clears the target until it is resolved.
 */
#include "engine/template/ObjectRef.h"

namespace engine {

void to_json(nlohmann::json& j, const ObjectRef& ref) { j = ref.path; }

void from_json(const nlohmann::json& j, ObjectRef& ref) {
  ref.path = j.is_string() ? j.get<std::string>() : std::string();
  ref.object.Reset();
}

}  // namespace engine
