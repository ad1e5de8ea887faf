/*
 * Checks that light impacts are counted even without a device and that Init and Shutdown keep the
 * total, comparing with an earlier reading because the count is shared.
 */
#include "engine/platform/Haptics.h"

#include <gtest/gtest.h>

using engine::Haptics;

TEST(HapticsTest, EveryLightImpactIsCountedWithoutADevice) {
  Haptics::Init(true);
  EXPECT_FALSE(Haptics::HasDevice());
  int before = Haptics::ImpactCount();
  for (int i = 0; i < 3; ++i) Haptics::LightImpact();
  EXPECT_EQ(Haptics::ImpactCount(), before + 3);
}

TEST(HapticsTest, TheCountCarriesOnWhenTheDeviceIsChosenAgain) {
  Haptics::LightImpact();
  int before = Haptics::ImpactCount();
  Haptics::Init(true);
  Haptics::Shutdown();
  Haptics::LightImpact();
  EXPECT_EQ(Haptics::ImpactCount(), before + 1);
}
