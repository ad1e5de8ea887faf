// The unqualified class name of a type ("SettingsMgr" for game::SettingsMgr),
// read from the compiler's function signature so that no type has to spell it out.
#pragma once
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

}  // namespace game
