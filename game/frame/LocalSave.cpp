/*
 * Passes typed reads and writes by key straight to the one engine::Store, holding no state of its
 * own. Open joins the data directory with the fixed store file name; booleans take the integer
 * path through GetInt and SetInt. The two key builders join their parts with no separator.
 */
#include "game/frame/LocalSave.h"

#include <filesystem>

#include "engine/store/Store.h"
#include "game/frame/Util.h"

namespace game {

namespace save_key {
// A prefix must not end in a digit: "A1" with 2 and "A" with 12 would both give "A12". Changing a
// prefix orphans the values already saved under it.
std::string ItemKey(std::string_view prefix, int id) { return std::string(prefix) + Util::ToText(id); }
std::string CategoryKey(std::string_view shopTypeName, std::string_view itemTypeName) {
  return std::string(shopTypeName) + std::string(itemTypeName);
}
}  // namespace save_key

bool LocalSave::Open(const std::string& dataDir) {
  return engine::Store::Get().Open((std::filesystem::path(dataDir) / STORE_FILE_NAME).string());
}

void LocalSave::Close() { engine::Store::Get().Close(); }

int LocalSave::GetInt(std::string_view key, int defaultValue) { return engine::Store::Get().GetInt(key, defaultValue); }
void LocalSave::SetInt(std::string_view key, int value) { engine::Store::Get().SetInt(key, value); }
float LocalSave::GetFloat(std::string_view key, float defaultValue) {
  return engine::Store::Get().GetFloat(key, defaultValue);
}
void LocalSave::SetFloat(std::string_view key, float value) { engine::Store::Get().SetFloat(key, value); }
std::string LocalSave::GetString(std::string_view key, std::string_view defaultValue) {
  return engine::Store::Get().GetString(key, defaultValue);
}
void LocalSave::SetString(std::string_view key, std::string_view value) {
  engine::Store::Get().SetString(key, value);
}
// The default crosses as 1 or 0, so an absent key reads back as the default given.
bool LocalSave::GetBool(std::string_view key, bool defaultValue) { return GetInt(key, defaultValue ? 1 : 0) == 1; }
void LocalSave::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }
bool LocalSave::HasKey(std::string_view key) { return engine::Store::Get().HasKey(key); }
void LocalSave::DeleteAll() { engine::Store::Get().DeleteAll(); }

}  // namespace game
