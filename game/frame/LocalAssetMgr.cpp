#include "game/frame/LocalAssetMgr.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/template/Templates.h"

namespace game {

void LocalAssetMgr::Init() { std::replace(EditorFilePath.begin(), EditorFilePath.end(), '/', '\\'); }

void LocalAssetMgr::Load_RefData(const std::string& name, const RefDataCallback& callback) {
  std::string path = std::string(basic_refdata) + name;
  std::optional<std::string> text = engine::Resources::LoadText(path);
  if (!text) engine::Log::Error("Failed Load_RefData from " + path);
  if (callback) callback(std::move(text));
}

namespace {
std::shared_ptr<const engine::Template> LoadTemplate(const std::string& path, std::string_view failure) {
  auto tmpl = engine::Templates::Load(path);
  if (!tmpl) engine::Log::Error(std::string(failure) + path);
  return tmpl;
}
}  // namespace

std::shared_ptr<const engine::Template> LocalAssetMgr::Load_UI(const std::string& name) {
  return LoadTemplate(std::string(basic_ui) + "Win_" + name, "Failed UIPrb_Local from ");
}

std::shared_ptr<const engine::Template> LocalAssetMgr::Load_UIPrefab(const std::string& name) {
  return LoadTemplate(std::string(basic_ui) + "Prefab/" + name, "Failed Load_UIPrefab from ");
}

std::shared_ptr<const engine::Template> LocalAssetMgr::Load_Prefab(const std::string& name) {
  return LoadTemplate("Prefab/" + name, "Failed Load_UIPrefab from ");
}

std::shared_ptr<const engine::Template> LocalAssetMgr::Load_Avatar(const std::string& name) {
  return LoadTemplate("Atlas/Avatar/" + name, "Failed Load_UIPrefab from ");
}

std::shared_ptr<const engine::Template> LocalAssetMgr::Load_Anim(const std::string& name) {
  return LoadTemplate("Atlas/Anim/" + name, "Failed Load_Anim from ");
}

void LocalAssetMgr::LogFailure(std::string_view what, const std::string& path) {
  engine::Log::Error(std::string(what) + path);
}

}  // namespace game
