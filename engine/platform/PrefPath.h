// Where a desktop program keeps its files when it is not told: the user's
// data directory, the same one SDL's SDL_GetPrefPath names, found without
// loading SDL so that a headless run never maps it.
#pragma once
#include <string>
#include <string_view>

namespace engine {

class PrefPath {
 public:
  // $XDG_DATA_HOME/ORG/APP/, else $HOME/.local/share/ORG/APP/; empty when
  // neither is set. An empty variable counts as unset.
  static std::string Find(std::string_view org, std::string_view app, const char* xdgDataHome, const char* home);
  // Find with this process's environment.
  static std::string ForUser(std::string_view org, std::string_view app);
};

}  // namespace engine
