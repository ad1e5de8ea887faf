/*
 * Runs the linked GoogleTest cases with the engine's stderr log silenced.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::Log::SetStderrEnabled(false);
  return RUN_ALL_TESTS();
}
