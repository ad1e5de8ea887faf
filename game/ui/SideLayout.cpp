#include "game/ui/SideLayout.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace game {

int SideLayout::AngelX() {
  // The parsed table is cached by the resources, so each call is a lookup.
  const nlohmann::json* table = engine::Resources::LoadJson(PATH, engine::ResourceKind::Text);
  if (table && table->is_object()) {
    auto angel = table->find("Angel");
    if (angel != table->end() && angel->is_object()) {
      auto x = angel->find("x");
      if (x != angel->end() && x->is_number_integer() && (*x == -1 || *x == 1)) return x->get<int>();
    }
  }
  engine::Log::Warning("SideLayout: ui/SideLayout has no Angel x of -1 or 1; angel takes the left");
  return -1;
}

}  // namespace game
