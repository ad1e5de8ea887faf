#include <gtest/gtest.h>

#include <vector>

#include "engine/core/DrawnList.h"

namespace {

// Joining and leaving need nothing of a member but its address.
struct Member {};

// Headless nothing walks the list; each level's renderers join and leave it,
// and their holes must not pile up (they did: 16 bytes a renderer, tens of
// megabytes over a long autoplay).
TEST(DrawnListTest, MembersLeavingWithoutAWalkLeaveNoHolesBehind) {
  Member member;
  std::vector<int> slots(500, -1);
  for (int level = 0; level < 200; ++level) {
    for (int& slot : slots) engine::DrawnList<Member>::Join(&member, slot);
    for (int& slot : slots) engine::DrawnList<Member>::Leave(slot);
  }
  int probe = -1;
  engine::DrawnList<Member>::Join(&member, probe);
  EXPECT_LT(probe, 1000) << "the list kept the holes of every level gone";
  engine::DrawnList<Member>::Leave(probe);
  EXPECT_EQ(probe, -1);
}

}  // namespace
