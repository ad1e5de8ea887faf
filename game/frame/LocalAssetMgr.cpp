#include "game/frame/LocalAssetMgr.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace game {

void LocalAssetMgr::Init() { std::replace(EditorFilePath.begin(), EditorFilePath.end(), '/', '\\'); }

void LocalAssetMgr::Load_RefData(const std::string& name, const RefDataCallback& callback) {
  std::string path = std::string(basic_refdata) + name;
  // The resource service is not wired in yet: every table reads as missing.
  std::optional<std::string> text;
  if (!text) engine::Log::Error("Failed Load_RefData from " + path);
  if (callback) callback(std::move(text));
}

}  // namespace game
