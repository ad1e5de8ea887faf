#include "engine/platform/PrefPath.h"

#include <gtest/gtest.h>

using engine::PrefPath;

// The directory a data directory defaults to, as SDL names it on the desktop:
// a player's saved store must be found where earlier builds put it.
TEST(PrefPathTest, TheUsersDataDirectoryIsFoundFromTheEnvironment) {
  struct Case {
    const char* xdgDataHome;
    const char* home;
    const char* org;
    std::string expected;
  };
  const Case cases[] = {
      {"/x/data", "/home/p", "Org", "/x/data/Org/App/"},
      {"/x/data/", "/home/p", "Org", "/x/data/Org/App/"},
      {nullptr, "/home/p", "Org", "/home/p/.local/share/Org/App/"},
      {"", "/home/p/", "Org", "/home/p/.local/share/Org/App/"},
      {nullptr, "/home/p", "", "/home/p/.local/share/App/"},
      {nullptr, nullptr, "Org", ""},
      {"", "", "Org", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    EXPECT_EQ(PrefPath::Find(c.org, "App", c.xdgDataHome, c.home), c.expected);
  }
}
