// The root of the running game, on the start-up scene object: prepares the
// process, runs the start-up routine (tables, then every manager in a fixed
// order) and drives the player controller on every physics step of a run.
#pragma once
#include <string_view>

#include "engine/template/ComponentRegistry.h"
#include "engine/time/Routine.h"
#include "game/frame/SingletonMonoBehavior.h"

namespace game {

class Launch : public SingletonMonoBehavior<Launch> {
 public:
  COMPONENT_TYPE();

  // Logs the banner, adds CoDelegator and SoundMgr, keeps the screen on,
  // keeps the object across scene loads and fixes the number culture.
  // Replaces the base's duplicate check: the first scene holds exactly one Launch.
  // Launch comes first among the scene's roots: a CoDelegator or SoundMgr made
  // on demand before it would make the ones added here duplicates, and a
  // duplicate destroys itself with its object, this one.
  void Awake() override;
  void Start() override;        // starts InitClient on CoDelegator
  void FixedUpdate() override;  // the player controller's step, only in Battle

  // Loading state, the four tables (waited for), then InitLogic.
  static engine::Routine InitClient();
  // The managers' Init calls in their fixed order, then the Main state.
  static void InitLogic();

 private:
  static void Step(std::string_view what, void (*init)());
  static void NotBuiltYet(std::string_view what);
};

}  // namespace game
