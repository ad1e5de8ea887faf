// The one way a test runs a content generator (through tools/regen) and
// compares what it writes with the committed files, and which sprites a
// template names. Every test of
// generated content goes through here, so a change to how the generators are
// called is made once.
//   if (!::test::ExpectGeneratorWritesTheCommittedFiles("ui/make_main_window")) GTEST_SKIP() << "no python3";
#pragma once
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace test {

// The repository's root (tests/ is RUNNER_TEST_DIR).
inline std::filesystem::path RepoRoot() { return std::filesystem::path(RUNNER_TEST_DIR).parent_path(); }

// Runs "tools/regen ARGS" from the repository, its output dropped: the exit
// status, or nothing when python3 is missing.
inline std::optional<int> Regen(const std::string& args) {
  if (std::system("command -v python3 >/dev/null 2>&1") != 0) return std::nullopt;
  const std::string command = "'" + (RepoRoot() / "tools/regen").string() + "' " + args + " >/dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// "tools/regen --check NAME": the committed files are what the generator
// NAME writes (tools/regen --list names them). False when python3 is missing.
inline bool ExpectGeneratorWritesTheCommittedFiles(const std::string& name) {
  const std::optional<int> status = Regen("--check " + name);
  if (!status) return false;
  EXPECT_EQ(*status, 0) << "the committed files differ from what " << name << " writes: run tools/regen " << name;
  return true;
}

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every non-empty "sprite" field in the template's tree.
inline void CollectSprites(const nlohmann::json& node, std::set<std::string>& out) {
  for (const auto& c : node.value("components", nlohmann::json::array()))
    if (c.contains("fields") && c["fields"].contains("sprite") && !c["fields"]["sprite"].get<std::string>().empty())
      out.insert(c["fields"]["sprite"].get<std::string>());
  for (const auto& child : node.value("children", nlohmann::json::array())) CollectSprites(child, out);
}

}  // namespace test
