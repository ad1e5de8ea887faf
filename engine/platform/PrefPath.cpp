/*
 * Builds the path of a program's data directory from environment values, as text only: no
 * directory is created or checked.
 */
#include "engine/platform/PrefPath.h"

#include <cstdlib>

namespace engine {
namespace {

bool IsSet(const char* value) { return value && *value; }

// dir must not be empty, since back() needs a character; Find checks with IsSet first.
std::string WithSlash(std::string dir) {
  if (dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace

std::string PrefPath::Find(std::string_view org, std::string_view app, const char* xdgDataHome, const char* home) {
  std::string base;
  if (IsSet(xdgDataHome))
    base = WithSlash(xdgDataHome);
  else if (IsSet(home))
    base = WithSlash(home) + ".local/share/";
  else
    return "";
  // Without this test an empty org would leave a double slash.
  if (!org.empty()) base.append(org).append("/");
  return base.append(app).append("/");
}

std::string PrefPath::ForUser(std::string_view org, std::string_view app) {
  return Find(org, app, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace engine
