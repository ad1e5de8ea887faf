// The game's facade over the persistent key-value store, and the names of
// every key it keeps. Every set writes through at once; nothing is cached.
#pragma once
#include <climits>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

// Store keys. Per-item keys are the prefix followed directly by the id in decimal.
namespace save_key {
inline constexpr std::string_view GOLD = "Gold";
inline constexpr std::string_view DEMON_GOLD = "DemonGold";
inline constexpr std::string_view GRADE = "Grade";
inline constexpr std::string_view BEST_SCORE = "BestScore";  // also TaskType::BestScore's name
inline constexpr std::string_view TASK_COMPLETE = "TaskComplete";  // + task id
inline constexpr std::string_view LEVEL = "Level";
inline constexpr std::string_view PROGRESS_LEVEL = "ProgressLevel";
inline constexpr std::string_view KEY_COUNT = "KeyCount";
inline constexpr std::string_view REWARD_PROGRESS = "REWARD_PROGRESS";
inline constexpr std::string_view IS_FIRST_OPEN_CHEST = "IS_FIRST_OPEN_CHEST";
inline constexpr std::string_view USE_ITEM_ID = "UseItemID";
inline constexpr std::string_view OVER_INFO_INDEX = "OverInfoIndex";
inline constexpr std::string_view UNLOCK_ITEM_ID = "UnLockItemId";  // + item id
inline constexpr std::string_view NEW_ITEM_ID = "NewItemId";        // + item id
inline constexpr std::string_view AD_ITEM_ID = "AdItemId";          // + item id
inline constexpr std::string_view RATE = "Rate";
inline constexpr std::string_view OPEN_MUSIC = "OpenMusic";
inline constexpr std::string_view OPEN_VIRATE = "OpenVirate";
inline constexpr std::string_view PLAYER_AD_COUNT = "PLAYER_AD_COUNT";
inline constexpr std::string_view REMOVE_NO_KEY = "REMOVE_NO_KEY";  // 1 removed, -1 not
inline constexpr std::string_view BUNDLE_APP_LAUNCH_COUNT = "ZentorBundle_AppLaunchCount";
inline constexpr std::string_view BUNDLE_GAME_COUNT = "ZentorBundle_GameCount";
inline constexpr std::string_view BUNDLE_SUCCESSFUL_GAME_COUNT = "ZentorBundle_SuccessfulGameCount";
inline constexpr std::string_view BUNDLE_LEVEL = "ZentorBundle_Level";
inline constexpr std::string_view BUNDLE_HIGH_SCORE = "ZentorBundle_HighScore";
inline constexpr std::string_view BUNDLE_FS_SHOWN_COUNT = "ZentorBundle_FSShownCount";
inline constexpr std::string_view BUNDLE_RV_SHOWN_COUNT = "ZentorBundle_RVShownCount";
inline constexpr std::string_view ANALYTICS_USER_IDENTIFIER = "Zentor_ANALYTICS_USER_IDENTIFIER";
inline constexpr std::string_view ANALYTICS_SERVER = "AnalyticsServer";
inline constexpr std::string_view REMOTE_CONFIG_SERVER = "RemoteConfigServer";
inline constexpr std::string_view CATEGORY = "";  // the category name is the whole key (CategoryKey)

// prefix + id in decimal, no separator: ItemKey("UnLockItemId", -3) is "UnLockItemId-3".
std::string ItemKey(std::string_view prefix, int id);
// The category key: ShopType name followed by ShopItemType name ("AngelCloth").
std::string CategoryKey(std::string_view shopTypeName, std::string_view itemTypeName);
}  // namespace save_key

// How a key is stored and what it reads as when absent (booleans are integers 1 or 0).
enum class SaveKind { Int, Float, String, Bool };
struct SaveKeyInfo {
  std::string_view key;  // the whole key, or the prefix of a per-item or per-category key
  SaveKind kind;
  std::string_view defaultText;  // "" for a string key that reads as absent
  bool perItem = false;          // followed by an id or a category name
  // What an integer key can hold in play; a stored value outside (a tampered
  // store) reads as the nearest end of the range, with one warning.
  int min = INT_MIN;
  int max = INT_MAX;
};

// The ranges of SAVE_KEYS: counts and balances never go below 0.
inline constexpr int COUNT_MIN = 0;
inline constexpr int MAX_KEY_COUNT = 3;          // keys held
inline constexpr int MAX_REWARD_PROGRESS = 100;  // the reward bar's percent
inline constexpr int MAX_PROGRESS_LEVEL = 20;    // the power level
// The grade's experience bar (grade x 100 + 100) stays an int32.
inline constexpr int MAX_GRADE = (INT_MAX - 100) / 100;

// Every key the game reads or writes, with its default.
inline constexpr SaveKeyInfo SAVE_KEYS[] = {
    {save_key::GOLD, SaveKind::Int, "0", false, COUNT_MIN, INT_MAX},
    {save_key::DEMON_GOLD, SaveKind::Int, "0", false, COUNT_MIN, INT_MAX},
    {save_key::GRADE, SaveKind::Int, "1", false, COUNT_MIN, MAX_GRADE},
    {save_key::BEST_SCORE, SaveKind::Int, "0", false, COUNT_MIN, INT_MAX},
    {"Nothing", SaveKind::Int, "0", false, COUNT_MIN, INT_MAX},
    {"SignInDay", SaveKind::Int, "0", false, COUNT_MIN, INT_MAX},
    {"GradeNum", SaveKind::Int, "0", false, COUNT_MIN, INT_MAX},
    {"GameTimes", SaveKind::Int, "0", false, COUNT_MIN, INT_MAX},
    {"ReliveTimes", SaveKind::Int, "0", false, COUNT_MIN, INT_MAX},
    {"GradeExp", SaveKind::Int, "0", false, COUNT_MIN, INT_MAX},
    {"SignWeekDay", SaveKind::Int, "0", false, COUNT_MIN, INT_MAX},
    {"SignLastDate", SaveKind::Int, "0", false, COUNT_MIN, INT_MAX},
    {"SignLastVisit", SaveKind::Int, "0", false, COUNT_MIN, INT_MAX},
    {save_key::TASK_COMPLETE, SaveKind::Bool, "false", true},
    {save_key::LEVEL, SaveKind::Int, "1"},  // below 1: LevelMgr says so and plays level 1
    {save_key::PROGRESS_LEVEL, SaveKind::Int, "0", false, COUNT_MIN, MAX_PROGRESS_LEVEL},
    {save_key::KEY_COUNT, SaveKind::Int, "0", false, COUNT_MIN, MAX_KEY_COUNT},
    {save_key::REWARD_PROGRESS, SaveKind::Int, "0", false, COUNT_MIN, MAX_REWARD_PROGRESS},
    {save_key::IS_FIRST_OPEN_CHEST, SaveKind::Int, "1"},
    {save_key::USE_ITEM_ID, SaveKind::Int, "0"},
    {save_key::OVER_INFO_INDEX, SaveKind::Int, "0", false, COUNT_MIN, INT_MAX},
    {save_key::CATEGORY, SaveKind::String, "0", true},  // category name: AngelCloth, DemonShoe, HairHair, ...
    {save_key::UNLOCK_ITEM_ID, SaveKind::Bool, "false", true},
    {save_key::NEW_ITEM_ID, SaveKind::Bool, "true", true},
    {save_key::AD_ITEM_ID, SaveKind::Int, "0", true, COUNT_MIN, INT_MAX},
    {save_key::RATE, SaveKind::Bool, "false"},
    {save_key::OPEN_MUSIC, SaveKind::Bool, "true"},
    {save_key::OPEN_VIRATE, SaveKind::Bool, "true"},
    {save_key::PLAYER_AD_COUNT, SaveKind::Int, "0", false, COUNT_MIN, INT_MAX},
    {save_key::REMOVE_NO_KEY, SaveKind::Int, "-1"},
    {save_key::BUNDLE_APP_LAUNCH_COUNT, SaveKind::Int, "0", false, COUNT_MIN, INT_MAX},
    {save_key::BUNDLE_GAME_COUNT, SaveKind::Int, "0", false, COUNT_MIN, INT_MAX},
    {save_key::BUNDLE_SUCCESSFUL_GAME_COUNT, SaveKind::Int, "0", false, COUNT_MIN, INT_MAX},
    {save_key::BUNDLE_LEVEL, SaveKind::String, ""},
    {save_key::BUNDLE_HIGH_SCORE, SaveKind::Float, "0"},
    {save_key::BUNDLE_FS_SHOWN_COUNT, SaveKind::Int, "0", false, COUNT_MIN, INT_MAX},
    {save_key::BUNDLE_RV_SHOWN_COUNT, SaveKind::Int, "0", false, COUNT_MIN, INT_MAX},
    {save_key::ANALYTICS_USER_IDENTIFIER, SaveKind::String, ""},
    {save_key::ANALYTICS_SERVER, SaveKind::Int, "0"},  // an unknown server reads as the first
    {save_key::REMOTE_CONFIG_SERVER, SaveKind::Int, "0"},  // written only
};

// The named defaults, read from SAVE_KEYS so that each default is written once.
namespace save_key {
namespace detail {
consteval std::string_view DefaultText(std::string_view key) {
  for (const SaveKeyInfo& info : SAVE_KEYS)
    if (info.key == key) return info.defaultText;
  throw "not a key of SAVE_KEYS";  // fails the build
}
consteval int DefaultInt(std::string_view key) {
  std::string_view text = DefaultText(key);
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') throw "not a decimal default";  // fails the build
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}
consteval bool DefaultBool(std::string_view key) { return DefaultText(key) == "true"; }
}  // namespace detail

// Defaults of the keys whose absence does not read as 0.
inline constexpr int DEFAULT_GRADE = detail::DefaultInt(GRADE);
inline constexpr int DEFAULT_LEVEL = detail::DefaultInt(LEVEL);
inline constexpr int DEFAULT_IS_FIRST_OPEN_CHEST = detail::DefaultInt(IS_FIRST_OPEN_CHEST);
inline constexpr int DEFAULT_REMOVE_NO_KEY = detail::DefaultInt(REMOVE_NO_KEY);
inline constexpr std::string_view DEFAULT_SKIN_ID = detail::DefaultText(CATEGORY);  // a category's default look
inline constexpr bool DEFAULT_NEW_ITEM = detail::DefaultBool(NEW_ITEM_ID);
inline constexpr bool DEFAULT_OPEN_MUSIC = detail::DefaultBool(OPEN_MUSIC);
inline constexpr bool DEFAULT_OPEN_VIRATE = detail::DefaultBool(OPEN_VIRATE);
}  // namespace save_key

// The store file's name inside the data directory.
inline constexpr std::string_view STORE_FILE_NAME = "store.sqlite";

class LocalSave {
 public:
  // Opens DIR/store.sqlite as the game's store (the host at start-up, tests
  // with a temporary directory). False when the file could not be used.
  static bool Open(const std::string& dataDir);
  static void Close();  // back to an empty in-memory store

  // Clamped to the key's range in SAVE_KEYS (per-item keys by their prefix).
  static int GetInt(std::string_view key, int defaultValue);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue);
  static void SetString(std::string_view key, std::string_view value);
  // Stored as 1 or 0; only an integer of exactly 1 reads as true.
  static bool GetBool(std::string_view key, bool defaultValue);
  static void SetBool(std::string_view key, bool value);
  static bool HasKey(std::string_view key);
  static void DeleteAll();

  // Keys from an enumeration value: its name (EnumName found beside the
  // enumeration, such as TaskType::BestScore -> "BestScore").
  template <class E>
    requires std::is_enum_v<E>
  static int GetInt(E value, int defaultValue) {
    return GetInt(std::string_view(EnumName(value)), defaultValue);
  }
  template <class E>
    requires std::is_enum_v<E>
  static void SetInt(E value, int v) {
    SetInt(std::string_view(EnumName(value)), v);
  }
};

}  // namespace game
