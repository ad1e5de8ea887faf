// The result screen of the GameOver state: the success view with the swinging
// arrow and the two claims, the failure view with restart and skip, the
// full-bar skin offer, and the chest room that three keys open after a win.
//
// Every claim pays at most once per showing: the first claim freezes the arrow
// (isEnd) and a payout that has run marks the showing paid. A rewarded
// advertisement in flight makes the screen's buttons inert until it ends; one
// that fails or closes without its reward gives the buttons back.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/BroadcastCallBack.h"
#include "game/progression/SkinInfo.h"
#include "game/ui/BaseWindowWrapper.h"
#include "game/ui/screens/ChestItemView.h"

namespace game {

class GameOverWindow : public BaseWindowWrapper<GameOverWindow> {
 public:
  COMPONENT_TYPE();

  // One band of the arrow: an angle up to maxEul (inclusive) pays mul.
  struct MulZone {
    float maxEul;
    int32_t mul;
  };
  // From the centre outwards; past the last band (an overshooting frame) pays 1.
  static constexpr MulZone MUL_ZONES[] = {{15, 8}, {29, 4}, {45, 2}};
  static constexpr int32_t OVERSHOOT_MUL = 1;
  static constexpr int32_t AD_CLAIM_FACTOR = 3;   // the "CLAIMx3" advertisement triples the payout
  static constexpr int32_t CLAIM_COIN_COUNT = 24;  // coins burst from the plain claim
  static constexpr float CLAIM_BURST_RADIUS = 170.0f;  // how far they burst out, canvas units
  static constexpr float CLAIM_BURST_TIME = 0.22f;     // the burst leg
  static constexpr float CLAIM_FLY_TIME = 1.0f;        // then the flight to the counter
  static constexpr float PAYOUT_DELAY = 1.5f;      // seconds from the plain claim (paid at once) to the next level
  static constexpr float REWARD_FX_DELAY = 1.0f;   // full bar: the burst starts
  static constexpr float REWARD_PANEL_DELAY = 1.4f;  // full bar: the offer panel replaces the success view
  static constexpr float BAR_FILL_TIME = 1.0f;

  // Success view
  engine::ui::Button* btnNext = nullptr;
  engine::ui::Button* btnMulReward = nullptr;
  engine::ui::Text* txtMul = nullptr;
  engine::ui::Text* txtADMul = nullptr;
  engine::ui::Text* txtLevel = nullptr;
  engine::ui::Text* txtProgress = nullptr;
  engine::ui::Image* imgRewardFill = nullptr;
  engine::Animator* animChest = nullptr;
  engine::Transform* trArrow = nullptr;
  engine::ui::Text* txtAngelEarn = nullptr;  // the level's coins of each side, before the arrow
  engine::ui::Text* txtDemonEarn = nullptr;
  // Failure view
  engine::ui::Button* btnRestart = nullptr;
  engine::ui::Button* btnSkipAd = nullptr;
  // Views and the skin offer
  engine::GameObject* goSuccess = nullptr;
  engine::GameObject* goFail = nullptr;
  engine::GameObject* goChest = nullptr;
  engine::GameObject* goOverReward = nullptr;
  engine::ui::Image* imgOverRewardIcon = nullptr;
  engine::ui::Button* btnGetAD = nullptr;
  engine::ui::Button* btnSkipGetAD = nullptr;
  engine::ParticleSystem* psChest = nullptr;
  engine::ui::Text* txtAngelCoin = nullptr;
  engine::ui::Text* txtDemonCoin = nullptr;
  // Chest room
  engine::ui::Button* btnContinue = nullptr;
  engine::ui::Button* btnKeyAd = nullptr;
  engine::Transform* keyRT = nullptr;
  engine::Transform* chestRT = nullptr;
  engine::GameObject* chestGO = nullptr;
  engine::ui::Image* imgChestRewardIcon = nullptr;
  std::vector<engine::ui::Image*> imgKeyList;
  std::vector<std::unique_ptr<ChestItemView>> itemProxyList;

  // State of the showing
  bool isSuccess = false;
  int32_t angelGold = 0;  // already multiplied by the level-end multiplier
  int32_t demonGold = 0;
  float baseMul = 0;
  SkinInfo overInfo;
  float curEul = 0;
  bool isAdd = false;  // kept from one showing to the next
  float maxArrowEul = 45;
  float minArrowEul = -45;
  float transSpeed = 50;  // degrees per second
  bool isEnd = false;     // a claim was made: the arrow stops and the claims are inert
  bool isPaid = false;    // the payout of this showing has run
  bool holdCounters = false;  // the plain claim's coins are still flying: the counters wait for them
  bool isAdBusy = false;  // a rewarded advertisement of this screen is in flight
  bool isOfferTaken = false;  // a button of the skin offer has been pressed

  // Window hooks
  void InitCtrl() override;
  void OnPreOpen() override;
  void OnOpen() override;
  void InitMsg() override;
  void ClearMsg() override;
  void Update() override;  // RefreshMul while no claim was made

  // Called by the level end, after the switch to GameOver.
  void ShowResult(bool isSuccess);
  void SetGoldValue(int32_t mul, int32_t baseValue, int32_t angelAdd, int32_t demonAdd);
  void SetCanSkip(bool canSkip);
  void ShowOpenChest(bool isOpen);  // the bar animator's "Open" or "Idle"

  // The arrow
  void RefreshMul(float deltaTime);  // swing, turn the arrow, write both multiplier texts
  int32_t GetMul() const { return GetMul(curEul, maxArrowEul); }
  static int32_t GetMul(float eul, float maxEul);
  static std::string MulText(float value);  // "24X"

  // Views
  void RefreshResult();  // success or failure view by isSuccess
  void ShowProgress();   // txtProgress and the bar's fill tween towards GetRewardFill
  bool CheckReward();    // the full bar: true when the skin offer takes over

  // Buttons
  void OnBtnNextClick();
  void OnBtnMulRewardClick();
  void OnBtnRestartClick();
  void OnBtnSkipAdClick();
  void OnBtnGetADClick();
  void OnBtnSkipGetADClick();
  void OnBtnContinueClick();
  void OnBtnKeyAdClick();

  // Chest room
  void ShowChestRoom();
  void RefreshList();
  void RefreshKey();
  void RewardAddChestKey();  // the key advertisement's reward: AddChestKey

  // Message handlers
  void OnGoldChange(const Payload& objs);
  void OnDemonGoldChange(const Payload& objs);
  void OnOpenChest(const Payload& objs);
  void OnNewChestKey(const Payload& objs);
  void OnShowChestClose(const Payload& objs);

  // count coins from start (a screen point) to the side's coin counter.
  void CreateCoinEffect(bool isAngel, const engine::Vec3& start, int32_t count);
  // The plain claim's CLAIM_COIN_COUNT coins, burst out around start, then into the side's counter.
  void BurstCoins(bool isAngel, const engine::Vec3& start);

 private:

  void InitChestCtrl();
  // Runs method after seconds of game time, unless a new showing has begun.
  void AfterDelay(float seconds, void (GameOverWindow::*method)());
  void PayAdClaim();              // the tripled claim's reward: paid, then the next step at once
  void PayClaim(int32_t factor);  // stores the claim's gold, once per showing
  void FinishClaim();             // the skin offer, or the next level
  void ShowNextLevel();         // LevelMgr.NextLevel, then the Main state
  void PlayRewardFx();
  void ShowRewardPanel();
  void SkipLevel();             // the "Continue" reward: the next level without winning this one
  void RefreshCoins();
  // Fills the level, the counters and both multipliers before the window shows,
  // so no frame shows the template's numbers.
  void ShowValues();
  // The claim's coins have landed: the counters count up to the balance the tap stored.
  void CountUpToPayout();
  // Asks for a rewarded advertisement for this showing: done runs at most
  // once and only while this showing lasts; ended runs instead when the ad
  // fails or closes without its reward. False when none was ready.
  bool RequestRewardAD(std::string_view placement, std::function<void()> done, std::function<void()> ended);
  void EndAdWithoutReward();
  void OnRewardADClosed();
  ChestItemView* MakeChest(int32_t id);
  void PlaceChest(engine::GameObject* copy, int32_t id);

  std::optional<float> shownMul_;  // the multiplier the claim buttons show

  int32_t showSerial_ = 0;       // one per showing; a late callback of an older showing is dropped
  int32_t adTicket_ = 0;         // one per rewarded request; only the latest may end
  int32_t rvCloseId_ = 0;        // listener of the ads handler's close of a rewarded ad
  std::function<void()> adEnded_;  // what a failed or rewardless ad of this screen gives back
};

}  // namespace game
