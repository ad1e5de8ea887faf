// The screen of a running level: the steering area that turns touches into
// pointer messages, the balance bars, both coin counters, the keys, the level
// label, the "+1"/"-1" tips, the coin and key flights, the spin hint and the
// banner of the side chosen at the first gate.
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/template/ComponentRegistry.h"
#include "game/frame/BroadcastCallBack.h"
#include "game/ui/BaseWindowWrapper.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class EventTrigger;
class Image;
class RectTransform;
class Text;
struct PointerEventData;
}  // namespace engine::ui

namespace game {

class SpinProxy;

class BattleWindow : public BaseWindowWrapper<BattleWindow> {
 public:
  COMPONENT_TYPE();

  // A screen taller than twice its width moves "Root" down by this much and
  // widens the main camera to TALL_FIELD_OF_VIEW.
  static constexpr float TALL_SCREEN_RATIO = 2.0f;
  static constexpr float TALL_ROOT_OFFSET = 88.0f;
  static constexpr float TALL_FIELD_OF_VIEW = 63.0f;
  static constexpr float FILL_TIME = 0.1f;  // balance bars
  static constexpr float TIP_TIME = 1.0f;   // "+1"/"-1" fade and rise
  static constexpr float TIP_RISE = 100.0f;
  static constexpr float TIP_SIDE_X = 170.0f;   // a side's tips rise this far towards its edge
  static constexpr float TIP_STAGGER_Y = 70.0f; // consecutive tips start this much apart
  static constexpr int TIP_LANES = 3;           // ... in this many places, so they never pile up
  static constexpr float TIP_POP_SCALE = 1.6f;  // a tip pops in from this size
  static constexpr float TIP_POP_TIME = 0.18f;
  static constexpr float TIP_HOLD = 0.45f;      // share of TIP_TIME a tip stays opaque
  static constexpr float DRAG_HINT_SWING = 210.0f;  // the hint's hand swings this far either side
  static constexpr float DRAG_HINT_SPEED = 2.6f;    // radians per second
  static constexpr float KEY_FLY_TIME = 1.0f;
  static constexpr float COIN_FLY_TIME = 1.0f;

  engine::ui::EventTrigger* etCtrl = nullptr;    // "imgCtrl": the steering area
  engine::ui::Image* imgPlayer = nullptr;        // "Root/imgPlayer"
  engine::ui::Text* txtLevel = nullptr;          // "Root/txtLevel": "Level <n>"
  engine::ui::RectTransform* trRoot = nullptr;   // "Root"
  engine::ui::Image* imgFillAngel = nullptr;     // "Root/nengliang_icon/imgFillAngel"
  engine::ui::Image* imgFillDemon = nullptr;     // "Root/nengliang_icon/imgFillDemon"
  engine::Transform* help = nullptr;             // "Root/txtHelp": hint of the level-end sequence
  engine::Transform* spin = nullptr;             // "Root/txtSpin": tap to spin
  engine::ui::Text* txtAngelCoin = nullptr;      // "Root/imgAngelCoinBg/imgCoin/Text"
  engine::ui::Text* txtDemonCoin = nullptr;      // "Root/imgDemonCoinBg/imgCoin/Text"
  engine::ui::Button* cheat = nullptr;           // "Root/txtLevel": opens the tuning panel
  engine::ui::Button* btnPause = nullptr;        // "Root/btnPause": pauses the run
  std::vector<engine::Ref<engine::GameObject>> imgKeyList;  // children of "Root/key_0", one per key slot
  engine::Transform* trAddTip = nullptr;         // "Root/txtAddTip": where tips appear
  bool isSpin = false;                           // a spin wheel waits for the player's tap
  // The climb hint: asked for once the stairs stand, shown whenever no finger
  // is down, naming the way the stairs go.
  bool helpWanted = false;
  bool fingerDown = false;
  SpinProxy* spinProxy = nullptr;                // that wheel
  engine::ui::Text* txtLevelType = nullptr;      // never assigned
  engine::Animator* animLevelType = nullptr;     // never assigned
  engine::GameObject* goType = nullptr;          // "xuanzebiao": the chosen-side banner
  engine::GameObject* goAngel = nullptr;         // "xuanzebiao/Tianshi"
  engine::GameObject* goDemon = nullptr;         // "xuanzebiao/Emo"
  bool isChange = false;                         // the banner was shown in this level
  engine::ui::Text* txtChooseTip = nullptr;      // "Root/txtChooseTip"
  engine::GameObject* goDragHint = nullptr;      // "Root/imgDragHint": the first level's drag hint
  engine::Transform* trDragHand = nullptr;       // "Root/imgDragHint/imgHand", swung across the track
  bool hasDragged = false;                       // the player has dragged once since start-up
  int tipLane = 0;                               // where the next tip starts (0 .. TIP_LANES - 1)

  void InitCtrl() override;
  // Fills every value before the open animation, so the first visible frame
  // already shows this level's number, balances, keys and hints.
  void OnPreOpen() override;
  void OnOpen() override;
  void Update() override;  // swings the drag hint's hand
  void InitMsg() override;
  void ClearMsg() override;

  void SetHelp(bool show);
  static constexpr const char* CLIMB_UP_HINT = "HOLD TO CLIMB TO HEAVEN";
  static constexpr const char* CLIMB_DOWN_HINT = "HOLD TO GO DOWN TO HELL";
  static constexpr const char* CLIMB_UP_COLOUR = "FFD34D";    // angel gold
  static constexpr const char* CLIMB_DOWN_COLOUR = "FF7A5C";  // a demon red that reads on the dark plate
  void SetSpin(bool show);
  void ShowEnergyFill(bool) {}
  void RefreshKey(int count);  // key icon i shown exactly when i < count
  // Flies a key from worldPos to key icon number count (1-based), then shows count keys.
  void AddKey(int count, engine::Vec3 worldPos);
  // A "+1" (isAdd) or "-1" in the colour of the part's side (isAngel) that pops,
  // rises towards that side's edge and fades; consecutive tips start apart.
  void ShowAddTip(bool isAngel, bool isAdd);
  // count coins from worldPos to the angel or demon counter; several burst out first.
  void CreateCoinEffect(bool isAngel, engine::Vec3 worldPos, int count);
  void OnBtnCheatClick();

  // The balance fill b (0 angel .. 1 demon) as the two bars' targets, each within 0..1.
  static float AngelFill(float b);
  static float DemonFill(float b);
  // Whether a screen of this size gets the tall-screen layout.
  static bool IsTallScreen(int width, int height);
  // A world position as a local position under this window: where the main camera shows it.
  engine::Vec3 WorldToWindowPoint(engine::Vec3 worldPos) const;

  // Message handlers.
  void OnBalanceValueChange(const Payload& objs);
  void OnEnergyValueChange(const Payload&) {}
  void OnGoldChange(const Payload& objs);
  void OnDemonGoldChange(const Payload& objs);
  void OnShowSpin(const Payload& objs);
  void OnChangeLevelType(const Payload& objs);

 private:
  void OnPointerDown(const engine::ui::PointerEventData& data);
  void OnPointerDrag(const engine::ui::PointerEventData& data);
  void OnPointerUp(const engine::ui::PointerEventData& data);
  void AdaptToTallScreen();
  void FindKeyIcons();
  void ShowChooseTip();
  void ShowValues();
  void ShowDragHint();
  engine::Vec3 CounterPos(bool isAngel) const;
};

}  // namespace game
