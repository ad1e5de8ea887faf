/*
 * Forwards typed reads and writes to the one shared engine store, so callers share its state and
 * nothing is held here. Integer reads first look their key up in SAVE_KEYS to find the limits the
 * store should apply; the other types pass straight through.
 */
#include "game/frame/LocalSave.h"

#include <filesystem>

#include "engine/store/Store.h"
#include "game/frame/Util.h"

namespace game {

namespace save_key {
std::string ItemKey(std::string_view prefix, int id) { return std::string(prefix) + Util::ToText(id); }
std::string CategoryKey(std::string_view shopTypeName, std::string_view itemTypeName) {
  return std::string(shopTypeName) + std::string(itemTypeName);
}
}  // namespace save_key

bool LocalSave::Open(const std::string& dataDir) {
  return engine::Store::Get().Open((std::filesystem::path(dataDir) / STORE_FILE_NAME).string());
}

void LocalSave::Close() { engine::Store::Get().Close(); }

namespace {
// The range of key's row in SAVE_KEYS; a per-item key by its prefix.
const SaveKeyInfo* IntKeyInfo(std::string_view key) {
  for (const SaveKeyInfo& info : SAVE_KEYS) {
    // Bool rows are skipped too, so a flag read through GetBool gets no range.
    if (info.kind != SaveKind::Int) continue;
    // A per-item row matches by prefix, so "AdItemId7" takes the range of "AdItemId"; other rows
    // need the whole key.
    if (info.perItem ? key.starts_with(info.key) : key == info.key) return &info;
  }
  return nullptr;
}
}  // namespace

int LocalSave::GetInt(std::string_view key, int defaultValue) {
  const SaveKeyInfo* info = IntKeyInfo(key);
  // A key without an Int row is still read, just without limits.
  return info ? engine::Store::Get().GetInt(key, defaultValue, info->min, info->max)
              : engine::Store::Get().GetInt(key, defaultValue);
}
// Writes are not clamped: KeyCount set to 5 is passed on as 5, and the limit of 3 applies on
// reading.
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
// A stored 2 gives false even when defaultValue is true, since the default only covers an absent
// key.
bool LocalSave::GetBool(std::string_view key, bool defaultValue) { return GetInt(key, defaultValue ? 1 : 0) == 1; }
void LocalSave::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }
bool LocalSave::HasKey(std::string_view key) { return engine::Store::Get().HasKey(key); }
void LocalSave::DeleteAll() { engine::Store::Get().DeleteAll(); }

}  // namespace game
