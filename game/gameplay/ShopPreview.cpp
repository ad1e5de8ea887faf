// The shop's 3D preview: ShopMgr's members that find its character and dress
// it. They live with the character view they drive, above the catalogue, so
// that the catalogue (progression) never includes the player's view.
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/frame/Util.h"
#include "game/gameplay/PlayerView.h"
#include "game/progression/ShopMgr.h"

namespace game {

// The preview is authored hidden or shown; it is looked up among the roots
// either way, and hidden until the shop screen shows it.
void ShopMgr::FindShopView() {
  engine::GameObject* view = nullptr;
  for (const auto& root : engine::World::Get().Roots()) {
    if (!root->IsDestroying() && root->Name() == SHOP_VIEW) {
      view = root.get();
      break;
    }
  }
  goShopView = view;
  if (!view) {
    engine::Log::Warning("ShopView not found: the shop has no preview");
    return;
  }
  shopViewPlayer = Util::GetChildControl<PlayerView>(view, SHOP_VIEW_PLAYER);
  if (shopViewPlayer) {
    shopViewPlayer->Init();
    shopViewPlayer->Reset();
  }
  view->SetActive(false);
}

void ShopMgr::OnSkinChange(const Payload& objs) {
  auto shopType = PayloadAt<ShopType>(objs, 0);
  auto itemType = PayloadAt<ShopItemType>(objs, 1);
  auto skinId = PayloadAt<std::string>(objs, 2);
  if (!shopType || !itemType || !skinId || !shopViewPlayer) return;
  shopViewPlayer->SetSkin(*shopType, *itemType, *skinId, true);
}

}  // namespace game
