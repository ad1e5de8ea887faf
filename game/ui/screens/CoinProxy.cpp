/*
 * Flies a pooled coin icon in two tween legs: out to a random burst point, then on to a counter,
 * after which the coin returns to the pool. MoveToTraget and BurstToTarget differ only in how far
 * and how long the first leg goes; both end in FlyTo and Recycle. The coin must already sit under
 * its window when a flight starts, because the start point is converted relative to the parent.
 * Starts are screen points, while burst points and targets are world positions.
 */
#include "game/ui/screens/CoinProxy.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/tween/TweenTo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/ObjectPool.h"
#include "game/frame/ToolMgr.h"
#include "game/frame/Util.h"

namespace game {

REGISTER_COMPONENT(CoinProxy);

namespace {

struct CoinLook {
  const char* coin;
  const char* icon;
};
constexpr CoinLook ANGEL_LOOK{"jinbi_1", "jinbi_tianshi"};
constexpr CoinLook DEMON_LOOK{"jinbi_2", "jinbi_emo"};

// The burst leg lasts half a second per unit of distance.
constexpr float BURST_SECONDS_PER_UNIT = 0.5f;

}  // namespace

void CoinProxy::Awake() {
  rect = GetGameObject()->GetComponent<engine::ui::RectTransform>();
  imgCoin = GetGameObject()->GetComponent<engine::ui::Image>();
  imgIcon = Util::GetChildControl<engine::ui::Image>(this, "Image");
  originPos = GetTransform()->Position();
}

// Pooled coins keep the sprites of their last flight, so the side has to be set again before each
// new one.
void CoinProxy::ChangeImage(bool isAngel) {
  const CoinLook& look = isAngel ? ANGEL_LOOK : DEMON_LOOK;
  if (imgCoin) ToolMgr::SetSprite(imgCoin, look.coin);
  if (imgIcon) ToolMgr::SetSprite(imgIcon, look.icon);
}

void CoinProxy::MoveToTraget(engine::Vec3 startPos, engine::Vec3 endPos, float time, float radius) {
  engine::Transform* t = GetTransform();
  t->SetLocalPosition(ScreenToWindowPoint(startPos, t->Parent()));
  // Read back as a world position after the local one is set, because the burst point and the
  // tween work in world space.
  engine::Vec3 p = t->Position();
  flyPos = BurstPoint(p, radius, static_cast<float>(ToolMgr::RangeWithMax(0, 360)));
  // The distance sets the duration: radius 1 takes 0.5 s, while radius 0, used for a single coin,
  // gives a leg of no length that leads straight on to the counter. The target and time are copied
  // into the callback, which runs after this call has returned.
  engine::TweenTo::Move(t, flyPos, glm::distance(p, flyPos) * BURST_SECONDS_PER_UNIT).OnComplete([this, endPos, time] {
    FlyTo(endPos, time);
  });
}

void CoinProxy::BurstToTarget(engine::Vec3 startPos, engine::Vec3 endPos, float time, float radius, float burstTime) {
  engine::Transform* t = GetTransform();
  t->SetLocalPosition(ScreenToWindowPoint(startPos, t->Parent()));
  // Canvas units to world units: the canvas scale of this screen.
  const auto* canvas = t->Parent() ? t->Parent()->GetGameObject()->GetComponentInParent<engine::ui::Canvas>() : nullptr;
  // Without a canvas, or with a scale that is not positive, units count as equal; a scale of 0
  // would collapse the burst onto its start.
  const float scale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;
  // The draw is a percentage that spreads the coins over a ring instead of a single circle. With
  // radius 200, scale 1.5 and a draw of 50, the reach is 150 world units.
  const float reach = radius * scale * static_cast<float>(ToolMgr::RangeWithMax(35, 100)) / 100.0f;
  flyPos = BurstPoint(t->Position(), reach, static_cast<float>(ToolMgr::RangeWithMax(0, 360)));
  // The leg has a fixed time whatever the reach, so coins launched together turn towards the
  // counter together, the farther ones moving faster.
  engine::TweenTo::Move(t, flyPos, burstTime).OnComplete([this, endPos, time] { FlyTo(endPos, time); });
}

engine::Vec3 CoinProxy::BurstPoint(engine::Vec3 p, float radius, float angle) {
  // Starts straight above p and turns from there: for p (10, 20) and radius 5, angle 0 gives (10,
  // 25) and angle 180 gives (10, 15).
  return ToolMgr::GetRotPos(p + engine::Vec3(0, radius, 0), p, angle, false);
}

engine::Vec3 CoinProxy::ScreenToWindowPoint(engine::Vec3 screenPos, const engine::Transform* parent) {
  // The canvas sits at the screen centre; on a screen wider or narrower than
  // the layout it holds more or fewer pixels per unit, and a flight must still
  // start under the finger's point, not off it.
  const auto* canvas = parent ? parent->GetGameObject()->GetComponentInParent<engine::ui::Canvas>() : nullptr;
  const float scale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;
  // Halving is done in whole pixels before the conversion to float. On a 1080 x 1921 screen with
  // scale 1.5, the point (840, 1260) becomes ((840 - 540) / 1.5, (1260 - 960) / 1.5) = (200, 200).
  return {(screenPos.x - static_cast<float>(engine::Screen::Width() / 2)) / scale,
          (screenPos.y - static_cast<float>(engine::Screen::Height() / 2)) / scale, screenPos.z};
}

void CoinProxy::FlyTo(engine::Vec3 endPos, float time) {
  // The target was fixed at launch, so a counter that moves during the flight is not followed.
  engine::TweenTo::Move(GetTransform(), endPos, time).OnComplete([this] { Recycle(); });
}

// From here the pool may hand the same object to another flight, so nothing may use this coin
// afterwards.
void CoinProxy::Recycle() { ObjectPool::Instance().Recycle(GetGameObject(), false); }

}  // namespace game
