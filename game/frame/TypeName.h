// The unqualified class name of a type ("SettingsMgr" for game::SettingsMgr),
// read from the compiler's function signature, and the names of enumeration values.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace game {

namespace type_name_detail {
template <class T>
constexpr std::string_view Signature() {
  return __PRETTY_FUNCTION__;  // "... [with T = game::SettingsMgr; ...]"
}
std::string_view Unqualified(std::string_view signature);
}  // namespace type_name_detail

template <class T>
std::string TypeNameOf() {
  return std::string(type_name_detail::Unqualified(type_name_detail::Signature<T>()));
}

// names[value], or the value's decimal number when names has none for it (out
// of range or empty): the name of a value of an enumeration numbered from 0.
std::string NameOrNumber(std::span<const std::string_view> names, int32_t value);

}  // namespace game
