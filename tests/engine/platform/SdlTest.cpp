/*
 * Checks that SDL is loaded while the program runs and that the engine manages without it.
 * Sdl::Use names the library and Sdl::Api loads it when first asked, then keeps the result, good
 * or bad. That choice is shared by the whole process, so the tests that name a missing library put
 * the real one back at the end.
 */
#include "engine/platform/Sdl.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/MixerAudioDevice.h"
#include "engine/host/WindowHost.h"
#include "engine/log/Log.h"
#include "engine/platform/Haptics.h"

using engine::Sdl;
using engine::SdlApi;

namespace {

constexpr const char* MISSING = "libno-such-sdl.so.0";

TEST(SdlTest, EveryFunctionIsResolvedFromSdlAndALibraryWithoutThemIsRefusedWithTheReason) {
  struct Case {
    const char* library;
    bool ok;
    std::string reason;  // the start of the error
  };
  // The second library loads but lacks the functions; the third cannot be loaded at all, and its
  // error starts with its name.
  const Case cases[] = {
      {Sdl::LIBRARY, true, ""},
      {"libm.so.6", false, "it has no SDL_InitSubSystem"},
      {MISSING, false, MISSING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.library);
    SdlApi api;
    std::string error;
    EXPECT_EQ(Sdl::Resolve(c.library, api, error), c.ok);
    EXPECT_EQ(error.substr(0, c.reason.size()), c.reason);
    if (c.ok) {
// The list macro applies this check to each function it names, so one added to the list is tested
// as well.
#define EXPECT_RESOLVED(name) EXPECT_NE(api.name, nullptr) << #name;
      ENGINE_SDL_FUNCTIONS(EXPECT_RESOLVED)
#undef EXPECT_RESOLVED
    }
  }
}

TEST(SdlTest, TheLibraryIsLoadedOnceAndAgainOnlyWhenAnotherIsNamed) {
  engine::LogCapture log;
  Sdl::Use(MISSING);
  EXPECT_EQ(Sdl::Api(), nullptr);
  // The failure is remembered: a second request must not try again, or the warning would be logged
  // twice.
  EXPECT_EQ(Sdl::Api(), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
  EXPECT_EQ(log.Lines()[0].text.rfind(std::string("SDL: ") + MISSING + " cannot be loaded (", 0), 0u);

  Sdl::Use(Sdl::LIBRARY);
  const SdlApi* api = Sdl::Api();
  ASSERT_NE(api, nullptr);
  EXPECT_EQ(Sdl::Api(), api);
  EXPECT_EQ(api->GetPerformanceFrequency(), SDL_GetPerformanceFrequency());
  EXPECT_EQ(log.Count(std::string("SDL: ") + Sdl::LIBRARY + " loaded"), 1);
}

// Each test case runs in a process of its own, so nothing opened SDL before.
TEST(SdlTest, WithoutSdlThereIsNoWindowRumbleOrSoundCardAndNothingBreaks) {
  Sdl::Use(MISSING);
  EXPECT_FALSE(engine::WindowHost::DisplayAvailable());
  engine::WindowHost window("test");
  EXPECT_FALSE(window.Open(engine::Options{}));
  engine::Haptics::Init(false);
  EXPECT_FALSE(engine::Haptics::HasDevice());
  engine::Haptics::LightImpact();
  EXPECT_EQ(engine::MixerAudioDevice::Open(), nullptr);
  Sdl::Use(Sdl::LIBRARY);
}

}  // namespace
