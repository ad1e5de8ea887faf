#include "app/ProcessMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// The soak's bound rests on this figure following what the program holds:
// a reading that ignored the allocator in use (the sanitizer's or the C
// library's) would stay flat through any leak.
TEST(ProcessMemoryTest, TheLiveHeapFollowsABlockHeldAndLetGo) {
  constexpr size_t BLOCK = 8 << 20;
  const long before = app::ProcessMemory::HeapKilobytes();
  auto block = std::make_unique<char[]>(BLOCK);
  std::memset(block.get(), 1, BLOCK);
  const long held = app::ProcessMemory::HeapKilobytes();
  EXPECT_EQ(block[BLOCK - 1], 1);  // the block is used, so it cannot be left out
  block.reset();
  const long after = app::ProcessMemory::HeapKilobytes();
  EXPECT_GE(held - before, 7 * 1024) << app::ProcessMemory::HeapSource();
  EXPECT_LE(after - before, 1024) << app::ProcessMemory::HeapSource();
  EXPECT_GT(app::ProcessMemory::ResidentKilobytes(), 0);
}

}  // namespace
