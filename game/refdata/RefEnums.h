// The enumerations of the reference tables' columns, with their value names:
// a cell holds a value's name (any letter case) or its number.
#pragma once
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "game/refdata/RefText.h"

namespace game {

enum class ShopType : int32_t { Angel = 0, Demon = 1, Hair = 2 };  // also the currency side
enum class ShopItemType : int32_t { Cloth = 0, Shoe = 1, Effect = 2, Hair = 3 };
enum class UnLockType : int32_t { None = 0, Gold = 1, Task = 2, Ad = 3 };
enum class RewardType : int32_t { Coin = 0, Item = 1, AngelCoin = 2, DemonCoin = 3 };
enum class TaskType : int32_t { Nothing = 0, SignInDay = 1, GradeNum = 2, BestScore = 3, GameTimes = 4, ReliveTimes = 5 };

// Specialised per enumeration: NAME and the (value, name) table.
template <class E>
struct EnumInfo;

template <>
struct EnumInfo<ShopType> {
  static constexpr std::string_view NAME = "ShopType";
  static constexpr std::array<std::pair<ShopType, std::string_view>, 3> VALUES{
      {{ShopType::Angel, "Angel"}, {ShopType::Demon, "Demon"}, {ShopType::Hair, "Hair"}}};
};
template <>
struct EnumInfo<ShopItemType> {
  static constexpr std::string_view NAME = "ShopItemType";
  static constexpr std::array<std::pair<ShopItemType, std::string_view>, 4> VALUES{
      {{ShopItemType::Cloth, "Cloth"}, {ShopItemType::Shoe, "Shoe"}, {ShopItemType::Effect, "Effect"},
       {ShopItemType::Hair, "Hair"}}};
};
template <>
struct EnumInfo<UnLockType> {
  static constexpr std::string_view NAME = "UnLockType";
  static constexpr std::array<std::pair<UnLockType, std::string_view>, 4> VALUES{
      {{UnLockType::None, "None"}, {UnLockType::Gold, "Gold"}, {UnLockType::Task, "Task"}, {UnLockType::Ad, "Ad"}}};
};
template <>
struct EnumInfo<RewardType> {
  static constexpr std::string_view NAME = "RewardType";
  static constexpr std::array<std::pair<RewardType, std::string_view>, 4> VALUES{
      {{RewardType::Coin, "Coin"}, {RewardType::Item, "Item"}, {RewardType::AngelCoin, "AngelCoin"},
       {RewardType::DemonCoin, "DemonCoin"}}};
};
template <>
struct EnumInfo<TaskType> {
  static constexpr std::string_view NAME = "TaskType";
  static constexpr std::array<std::pair<TaskType, std::string_view>, 6> VALUES{
      {{TaskType::Nothing, "Nothing"}, {TaskType::SignInDay, "SignInDay"}, {TaskType::GradeNum, "GradeNum"},
       {TaskType::BestScore, "BestScore"}, {TaskType::GameTimes, "GameTimes"}, {TaskType::ReliveTimes, "ReliveTimes"}}};
};

// The value's name; a value without a name gives its decimal number
// (so TaskType::BestScore gives "BestScore", the store key of the best score).
template <class E>
std::string EnumName(E value) {
  for (const auto& [v, name] : EnumInfo<E>::VALUES)
    if (v == value) return std::string(name);
  return std::to_string(static_cast<int32_t>(value));
}

// A value name in any letter case, or a decimal number with an optional sign
// (also a number no value carries). Nothing for any other text.
template <class E>
std::optional<E> ParseEnum(std::string_view text) {
  for (const auto& [v, name] : EnumInfo<E>::VALUES)
    if (reftext::EqualsIgnoreCase(text, name)) return v;
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty() || digits.front() == '-' || digits.front() == '+') return std::nullopt;
  int64_t number = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  number = negative ? -number : number;
  if (number < INT32_MIN || number > INT32_MAX) return std::nullopt;
  return static_cast<E>(static_cast<int32_t>(number));
}

}  // namespace game
