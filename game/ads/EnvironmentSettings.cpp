/*
 * Stores and names a server choice and fills a server name into URL patterns. The stored choice
 * only affects GetServer for Analytics; GetURL inserts Tech whatever is stored.
 */
#include "game/ads/EnvironmentSettings.h"

#include "game/frame/LocalSave.h"

namespace Zentor::Bundles::Internal {

std::string_view EnvironmentSettings::ServerName(Server server) {
  switch (server) {
    case Server::Tech: return "Tech";
    case Server::Staging: return "Staging";
    case Server::Dev: return "Dev";
  }
  return "Tech";
}

EnvironmentSettings::Server EnvironmentSettings::GetServer(Api api) {
  if (api != Api::Analytics) return Server::Tech;
  int stored = game::LocalSave::GetInt(ANALYTICS_SERVER_KEY, static_cast<int>(Server::Tech));
  // The range is checked before the cast: 1 gives Staging, while 7 or -1 falls back to Tech.
  return stored >= 0 && stored <= 2 ? static_cast<Server>(stored) : Server::Tech;
}

void EnvironmentSettings::SaveRemoteConfigServer(Server server, Api api) {
  game::LocalSave::SetInt(api == Api::Analytics ? ANALYTICS_SERVER_KEY : REMOTE_CONFIG_SERVER_KEY,
                          static_cast<int>(server));
}

std::string EnvironmentSettings::GetURL(std::string_view path, Api) {
  std::string url(path);
  const std::string_view name = ServerName(Server::Tech);
  // The search resumes after the inserted name, so "{0}/a/{0}" becomes "Tech/a/Tech" and inserted
  // text is not scanned again.
  for (size_t at = url.find("{0}"); at != std::string::npos; at = url.find("{0}", at + name.size()))
    url.replace(at, 3, name);
  return url;
}

}  // namespace Zentor::Bundles::Internal
