/*
 * Combines the groups on an object and its ancestors into one effect, walking from the object
 * towards the root.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

REGISTER_COMPONENT(CanvasGroup, Field("alpha", &CanvasGroup::alpha), Field("interactable", &CanvasGroup::interactable),
                   Field("blocksRaycasts", &CanvasGroup::blocksRaycasts),
                   Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups));

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject* object) {
  Effect effect;
  for (const Transform* t = object ? object->GetTransform() : nullptr; t; t = t->Parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->GetGameObject()->GetComponents<CanvasGroup>()) {
      if (!g->Enabled()) continue;
      effect.alpha *= g->alpha;
      effect.interactable = effect.interactable && g->interactable;
      effect.blocksRaycasts = effect.blocksRaycasts && g->blocksRaycasts;
      stop = stop || g->ignoreParentGroups;
    }
    // Tested once the object's groups are all counted, so siblings of the ignoring group still
    // apply: alphas 0.5 and 0.5 there give 0.25, whatever lies above.
    if (stop) break;
  }
  return effect;
}

}  // namespace engine::ui
