// The one way a test runs a content generator and compares what it writes with
// the committed files, and which sprites a template names. Every test of
// generated content goes through here, so a change to how the generators are
// called is made once.
//   if (!::test::ExpectScriptWritesTheCommittedFiles("tools/ui/make_main_window.py")) GTEST_SKIP() << "no python3";
#pragma once
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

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

// Runs "python3 SCRIPT ARGS" from the repository, its output dropped: the exit
// status, or nothing when python3 is missing.
inline std::optional<int> RunScript(const std::string& script, const std::string& args) {
  const std::string command = "python3 '" + (RepoRoot() / script).string() + "' " + args + " >/dev/null";
  const int status = std::system(command.c_str());
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return std::nullopt;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs "python3 SCRIPT --check"; false when python3 is missing.
inline bool ExpectScriptWritesTheCommittedFiles(const std::string& script) {
  const std::optional<int> status = RunScript(script, "--check");
  if (!status) return false;
  EXPECT_EQ(*status, 0) << script << " writes something else: run it";
  return true;
}

// A fresh folder of this test process for a generator's output.
inline std::filesystem::path FreshOutputDir(const std::string& name) {
  const std::filesystem::path out = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(out);
  return out;
}

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs "python3 SCRIPT OUT" and expects every file it writes under OUT to be
// the committed one under committed (same relative path). The number of files
// written, or nothing when python3 is missing; OUT is removed afterwards.
inline std::optional<int> ExpectScriptWritesTheseFiles(const std::string& script, const std::string& name,
                                                       const std::filesystem::path& committed) {
  const std::filesystem::path out = FreshOutputDir(name);
  const std::optional<int> status = RunScript(script, "'" + out.string() + "'");
  if (!status) return std::nullopt;
  EXPECT_EQ(*status, 0) << script << " failed";
  int generated = 0;
  if (std::filesystem::exists(out)) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out)) {
      if (!entry.is_regular_file()) continue;
      ++generated;
      const std::filesystem::path rel = std::filesystem::relative(entry.path(), out);
      EXPECT_EQ(ReadFile(entry.path()), ReadFile(committed / rel)) << rel << " differs: run " << script;
    }
  }
  std::filesystem::remove_all(out);
  return generated;
}

// Every non-empty "sprite" field in the template's tree.
inline void CollectSprites(const nlohmann::json& node, std::set<std::string>& out) {
  for (const auto& c : node.value("components", nlohmann::json::array()))
    if (c.contains("fields") && c["fields"].contains("sprite") && !c["fields"]["sprite"].get<std::string>().empty())
      out.insert(c["fields"]["sprite"].get<std::string>());
  for (const auto& child : node.value("children", nlohmann::json::array())) CollectSprites(child, out);
}

}  // namespace test
