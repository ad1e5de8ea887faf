// The identifiers of the game's messages. Each comment names the payload, the
// elements in order with the exact types that listeners unbox.
#pragma once
#include <cstdint>
#include <string>

namespace game {

enum class SendType : int32_t {
  TimeUpdate = 1,              // [one element, not interpreted]
  LoadingProgress = 2,         // [one element, not interpreted]
  SignChane = 3,               // unused
  GradeChange = 4,             // [int change, int new grade]
  ExpChange = 5,               // [int change, int experience within grade, int experience needed]
  GoldChange = 6,              // [int change, int new angel-gold balance]
  ScoreChange = 7,             // [int change, int new score]
  RoleChange = 8,              // unused
  SignDayChange = 9,           // [int signed days]
  TryUnLockItem = 10,          // [int item id]
  UnLockItemSuccess = 11,      // [ShopItemState new state]
  UseItemChange = 12,          // [int item id], or empty
  TaskComplete = 13,           // [int task id]
  TaskValueChange = 14,        // [TaskType type]
  PointerDown = 15,            // [pointer event]
  PointerDrag = 16,            // [pointer event]
  PointerUp = 17,              // [pointer event]
  TransValueChange = 18,       // [ItemType side, ItemParts part]
  BalanceValueChange = 19,     // [float fill]: 0 fully angel, 0.5 neutral, 1 fully demon
  DemonGoldChange = 20,        // [int change, int new demon-gold balance]
  EnergyValueChange = 21,      // empty
  RestartGame = 22,            // empty
  StartContinuousHaptic = 23,  // empty
  StopContinuousHaptic = 24,   // empty
  SkinChange = 25,             // [ShopType type, ShopItemType item type, std::string skin id]
  OpenChest = 26,              // [int chest id, int keys left, LevelRewardType kind]
  ShowChestClose = 27,         // empty
  TryUnlockSkin = 28,          // [SkinInfo skin]
  AddLevelRewardGold = 29,     // [int multiplier]
  CollectLevelReward = 30,     // empty
  LevelComplete = 31,          // empty
  TryOpenChest = 32,           // [int chest id, int gold amount, the chest's on-screen rectangle]
  AddChestKey = 33,            // empty
  ClearProgress = 34,          // empty
  NewChestKey = 35,            // empty
  PowerLevelChange = 36,       // empty
  ShowSpin = 37,               // [SpinProxy* wheel]
  SpinOver = 38,               // empty
  ChangeLevelType = 39,        // [TargetPlayerType side]
};

// "GoldChange" for SendType::GoldChange; a value without a name gives its number.
std::string SendTypeName(SendType type);

}  // namespace game
