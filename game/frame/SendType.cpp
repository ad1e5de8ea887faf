#include "game/frame/SendType.h"

#include <array>
#include <string_view>

namespace game {

namespace {
// Indexed by value; 0 has no name.
constexpr std::array<std::string_view, 40> NAMES{
    "",                    "TimeUpdate",         "LoadingProgress",       "SignChane",
    "GradeChange",         "ExpChange",          "GoldChange",            "ScoreChange",
    "RoleChange",          "SignDayChange",      "TryUnLockItem",         "UnLockItemSuccess",
    "UseItemChange",       "TaskComplete",       "TaskValueChange",       "PointerDown",
    "PointerDrag",         "PointerUp",          "TransValueChange",      "BalanceValueChange",
    "DemonGoldChange",     "EnergyValueChange",  "RestartGame",           "StartContinuousHaptic",
    "StopContinuousHaptic", "SkinChange",        "OpenChest",             "ShowChestClose",
    "TryUnlockSkin",       "AddLevelRewardGold", "CollectLevelReward",    "LevelComplete",
    "TryOpenChest",        "AddChestKey",        "ClearProgress",         "NewChestKey",
    "PowerLevelChange",    "ShowSpin",           "SpinOver",              "ChangeLevelType",
};
}  // namespace

std::string SendTypeName(SendType type) {
  auto index = static_cast<int32_t>(type);
  if (index > 0 && index < static_cast<int32_t>(NAMES.size())) return std::string(NAMES[index]);
  return std::to_string(index);
}

}  // namespace game
