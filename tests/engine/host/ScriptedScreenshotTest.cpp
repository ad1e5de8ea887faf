/*
 * Replays a script of screenshot lines and checks that each capture reaches the screenshot writer
 * with its label, in the frame its time falls in, while lines with a bad name are skipped at
 * loading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/host/ScriptedInput.h"
#include "engine/platform/Screenshot.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

class ScriptedScreenshotTest : public UiFixture {
 protected:
  void TearDown() override {
    script.Stop();
    // The writer is set through a static call and refers to a local list of the test, so it must
    // not stay in place after the test.
    Screenshot::SetWriter({});
    UiFixture::TearDown();
  }
  ScriptedInput script;
};

TEST_F(ScriptedScreenshotTest, AScreenshotLineIsCapturedWithItsNameAtItsTime) {
  LogCapture log;
  script.LoadText(
      "{\"t\": 0.5, \"type\": \"screenshot\", \"name\": \"run\"}\n"
      "{\"t\": 0.25, \"type\": \"screenshot\"}\n"
      "{\"t\": 0.5, \"type\": \"screenshot\", \"name\": 3}\n"
      "{\"t\": 0.5, \"type\": \"screenshot\", \"name\": \"\"}\n",
      "shots.jsonl");
  // A name that is given must be a non-empty string, so 3 and "" both fail.
  EXPECT_EQ(log.Count("ScriptedInput: shots.jsonl line 3 skipped: bad \"name\""), 1);
  EXPECT_EQ(log.Count("ScriptedInput: shots.jsonl line 4 skipped: bad \"name\""), 1);

  std::vector<std::string> labels;
  Screenshot::SetWriter([&](const std::string& label) { labels.push_back(label); });
  script.Start();
  std::vector<std::vector<std::string>> perFrame;
  for (int frame = 0; frame < 3; ++frame) {
    labels.clear();
    FrameLoop::Get().Tick(0.25f);
    perFrame.push_back(labels);
  }
  // Without a name the capture is labelled "script".
  EXPECT_EQ(perFrame, (std::vector<std::vector<std::string>>{{"script"}, {"run"}, {}}));
}

}  // namespace
}  // namespace uitest
