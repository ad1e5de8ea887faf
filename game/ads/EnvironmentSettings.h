// Which of the publisher's servers the bundle would talk to; kept in the store
// for the bundle's tools. The game itself always uses Tech.
#pragma once
#include <string>
#include <string_view>

namespace Zentor::Bundles::Internal {

class EnvironmentSettings {
 public:
  enum class Server { Tech = 0, Staging = 1, Dev = 2 };
  enum class Api { RemoteConfig = 0, Analytics = 1 };

  static constexpr std::string_view ANALYTICS_SERVER_KEY = "AnalyticsServer";
  static constexpr std::string_view REMOTE_CONFIG_SERVER_KEY = "RemoteConfigServer";
  static constexpr std::string_view REMOTE_CONFIG_VERSION_KEY = "RemoteConfigVersion";  // declared, unused

  static std::string_view ServerName(Server server);  // "Tech", "Staging", "Dev"
  // Analytics: the stored choice (Tech when absent or unknown); RemoteConfig: Tech.
  static Server GetServer(Api api);
  // Stores the choice under "AnalyticsServer" or "RemoteConfigServer".
  static void SaveRemoteConfigServer(Server server, Api api);
  // path with every "{0}" replaced by "Tech".
  static std::string GetURL(std::string_view path, Api api);
};

}  // namespace Zentor::Bundles::Internal
