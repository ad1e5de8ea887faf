// The start-up scene booted, for a benchmark process, on a copy of the assets
// whose first level is a variant of its own: its track cloned end to end
// (length) or every pick-up and coin there many times over (pickups), so that
// the cost of a level can be read against its size. The plain level is
// length 1 and pickups 1 and uses the assets as they are.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "bench/BootToMain.h"
#include "engine/resources/Resources.h"

namespace bench {

struct LevelVariant {
  int length = 1;
  int pickups = 1;
  bool operator==(const LevelVariant&) const = default;
};

namespace detail {

constexpr const char* LEVEL_FILE = "Prefab/Level/Level_1.json";
constexpr const char* END_PLATFORM = "tai_4 (1)";
constexpr const char* END_PLATFORM_FILE = "Prefab/LevelParts/EndPlatform.json";
constexpr const char* START_MARK = "Start";
constexpr const char* PICKUP_GROUPS[] = {"Pickups", "Coins"};
constexpr float LANES[] = {-2, 0, 2};

inline float Z(const nlohmann::json& node) { return node.contains("position") ? node["position"][2].get<float>() : 0; }

// How far the run goes: the end platform's start mark.
inline float TrackLength(const std::filesystem::path& root, const nlohmann::json& level) {
  std::ifstream in(root / END_PLATFORM_FILE);
  const nlohmann::json platform = nlohmann::json::parse(in);
  float start = 0;
  for (const auto& part : platform["children"])
    if (part.value("name", "") == START_MARK) start = Z(part);
  for (const auto& group : level["children"])
    for (const auto& part : group.value("children", nlohmann::json::array()))
      if (part.value("name", "") == END_PLATFORM) return Z(part) + start;
  return 0;
}

// Copies of every part of a group, each moved along the track by dz(copy, part).
template <class Shift>
void Repeat(nlohmann::json& group, int times, const std::string& tag, Shift shift) {
  if (!group.contains("children")) return;
  nlohmann::json& parts = group["children"];
  const nlohmann::json originals = parts;
  for (int copy = 1; copy < times; ++copy)
    for (size_t i = 0; i < originals.size(); ++i) {
      const nlohmann::json& part = originals[i];
      if (part.value("name", "") == END_PLATFORM) continue;
      nlohmann::json moved = part;
      if (!moved.contains("position")) moved["position"] = {0, 0, 0};
      shift(moved["position"], copy, i);
      if (moved.contains("name")) moved["name"] = moved["name"].get<std::string>() + tag + std::to_string(copy);
      parts.push_back(std::move(moved));
    }
}

inline void MakeVariant(nlohmann::json& level, float trackLength, LevelVariant v) {
  for (auto& group : level["children"]) {
    const std::string name = group.value("name", "");
    // The whole track again after its end, the end platform moved past the last copy.
    Repeat(group, v.length, " len", [&](nlohmann::json& p, int copy, size_t) { p[2] = p[2].get<float>() + copy * trackLength; });
    if (v.length > 1 && group.contains("children"))
      for (auto& part : group["children"])
        if (part.value("name", "") == END_PLATFORM) part["position"][2] = Z(part) + (v.length - 1) * trackLength;
    // The pick-ups: copies across the lanes, a little further down the track each.
    for (const char* pickups : PICKUP_GROUPS)
      if (name == pickups)
        Repeat(group, v.pickups, " copy", [&](nlohmann::json& p, int copy, size_t i) {
          p[0] = LANES[(copy + i) % 3];
          p[2] = p[2].get<float>() + 2.5f * copy / v.pickups;
        });
  }
}

}  // namespace detail

// Boots once per process; false when the process booted another variant or
// the boot failed.
inline bool BootLevelVariant(LevelVariant v) {
  static LevelVariant booted{0, 0};
  if (booted == LevelVariant{0, 0}) {
    booted = v;
    if (!(v == LevelVariant{})) {
      namespace fs = std::filesystem;
      const fs::path from = engine::Resources::Root();
      const fs::path to = fs::temp_directory_path() / ("runner-bench-assets-" + std::to_string(::getpid()));
      fs::remove_all(to);
      fs::copy(from, to, fs::copy_options::recursive);
      std::ifstream in(to / detail::LEVEL_FILE);
      nlohmann::json level = nlohmann::json::parse(in);
      in.close();
      detail::MakeVariant(level, detail::TrackLength(to, level), v);
      std::ofstream(to / detail::LEVEL_FILE) << level.dump();
      engine::Resources::SetRoot(to);
      static struct Cleanup {
        fs::path dir;
        ~Cleanup() {
          std::error_code ec;
          fs::remove_all(dir, ec);
        }
      } cleanup{to};
    }
  }
  return booted == v && BootToMain();
}

}  // namespace bench
