#include "game/frame/LocalAssetMgr.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/template/Scenes.h"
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

std::shared_ptr<engine::Sprite> LocalAssetMgr::Load_UISprite(const std::string& pack, const std::string& name) {
  std::string path = "Atlas/" + pack + "/" + name;
  auto sprite = engine::Resources::Load<engine::Sprite>(path);
  if (!sprite) engine::Log::Error("Load_UISprite: sprite = " + path + ", failed!");
  return sprite;
}

std::shared_ptr<engine::AudioClip> LocalAssetMgr::Load_Music(const std::string& name) {
  std::string path = std::string(basic_music) + name;
  auto clip = engine::Resources::Load<engine::AudioClip>(path);
  if (!clip) engine::Log::Error("Failed Load_Music from " + path);
  return clip;
}

bool LocalAssetMgr::Load_Scene(const std::string& name) {
  engine::Log::Warning("Load_Scene : " + name);
  return engine::Scenes::Load(name);
}

void LocalAssetMgr::LogFailure(std::string_view what, const std::string& path) {
  engine::Log::Error(std::string(what) + path);
}

}  // namespace game
