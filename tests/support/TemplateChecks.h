// Checks shared by the tests of generated window templates: that a generator
// script writes exactly the committed files, and which sprites a template names.
#pragma once
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace test {

// The repository's root (tests/ is RUNNER_TEST_DIR).
inline std::filesystem::path RepoRoot() { return std::filesystem::path(RUNNER_TEST_DIR).parent_path(); }

// Runs "python3 SCRIPT --check" from the repository; false when python3 is missing.
inline bool ExpectScriptWritesTheCommittedFiles(const char* script) {
  const std::string command = "python3 '" + (RepoRoot() / script).string() + "' --check";
  const int status = std::system(command.c_str());
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return false;
  EXPECT_EQ(status, 0) << script << " writes something else: run it";
  return true;
}

// Every non-empty "sprite" field in the template's tree.
inline void CollectSprites(const nlohmann::json& node, std::set<std::string>& out) {
  for (const auto& c : node.value("components", nlohmann::json::array()))
    if (c.contains("fields") && c["fields"].contains("sprite") && !c["fields"]["sprite"].get<std::string>().empty())
      out.insert(c["fields"]["sprite"].get<std::string>());
  for (const auto& child : node.value("children", nlohmann::json::array())) CollectSprites(child, out);
}

}  // namespace test
