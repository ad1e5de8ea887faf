/*
 * Turns a message identifier into readable text by using its number as an index into a table of
 * names.
 */
#include "game/frame/SendType.h"

#include <array>
#include <string_view>

#include "game/frame/TypeName.h"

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

// The table has to keep the order of the enumerators' numbers: GoldChange is 6, so its name stands
// at index 6. Value 0 meets the empty entry and gives "0"; 40 lies past the end and gives "40". A
// message added at 40 therefore needs a longer array as well as a name.
std::string SendTypeName(SendType type) {
  return NameOrNumber(NAMES, static_cast<int32_t>(type));
}

}  // namespace game
