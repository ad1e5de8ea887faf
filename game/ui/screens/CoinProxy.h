// One flying coin icon: it bursts out to a point around where the coin was
// picked up, then flies to its counter and goes back to the pool. Used by the
// battle screen and the level result screen.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/template/ComponentRegistry.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace game {

class CoinProxy : public engine::Component {
 public:
  COMPONENT_TYPE();

  engine::Vec3 originPos{0, 0, 0};         // world position at creation
  engine::ui::RectTransform* rect = nullptr;  // the icon's own rect
  engine::ui::Image* imgCoin = nullptr;       // the icon's own image
  engine::ui::Image* imgIcon = nullptr;       // the emblem, child "Image"
  engine::Vec3 flyPos{0, 0, 0};            // the burst point of the current flight

  void Awake() override;  // resolves rect, imgCoin, imgIcon; records originPos

  // Angel: "jinbi_1" with "jinbi_tianshi"; demon: "jinbi_2" with "jinbi_emo" (atlas "UI").
  void ChangeImage(bool isAngel);
  // startPos is a screen point; endPos a world position. Bursts out by radius
  // (radius x 0.5 s), then flies to endPos in time seconds, then is recycled.
  void MoveToTraget(engine::Vec3 startPos, engine::Vec3 endPos, float time, float radius);
  // The payout's burst: out to a random point up to radius canvas units away
  // over burstTime, then to endPos (world) over time.
  void BurstToTarget(engine::Vec3 startPos, engine::Vec3 endPos, float time, float radius, float burstTime);
  void Reset() {}

  // The burst point: p + (0, radius) turned by angle degrees about p in the x-y plane.
  static engine::Vec3 BurstPoint(engine::Vec3 p, float radius, float angle);
  // A screen point as a local position under parent, a window centred on its
  // canvas: the point less half the screen (whole pixels), in canvas units; z kept.
  static engine::Vec3 ScreenToWindowPoint(engine::Vec3 screenPos, const engine::Transform* parent);

 private:
  void FlyTo(engine::Vec3 endPos, float time);
  void Recycle();
};

}  // namespace game
