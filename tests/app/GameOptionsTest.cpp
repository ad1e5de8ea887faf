// The game's options beside the host's: --autoplay, --autoplay-policy and --ads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameOptions.h"

namespace app {
namespace {

// What one command line gives: whether it parsed, the message if not, and the game's own fields.
struct Parsed {
  bool ok;
  std::string error;
  GameOptions game;
};

// Takes the arguments by value because it puts the program's name in front of them, where argv has
// it.
Parsed Parse(std::vector<const char*> args) {
  Parsed p;
  args.insert(args.begin(), "runner");
  // The option table is bound to p.game, so parsing writes the fields straight into it. The
  // engine's own options are only tested for being there and then dropped.
  p.ok = engine::ParseOptions(static_cast<int>(args.size()), args.data(), p.error, GameOptionTable(p.game)).has_value();
  return p;
}

TEST(GameOptionsTest, WithoutOptionsNoBotPlaysAndTheAdNetworkKeepsItsDefaults) {
  // An engine option, so the line parses while no game option is touched.
  Parsed p = Parse({"--headless"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.game.autoplay, 0);
  EXPECT_EQ(p.game.ads, "");
}

TEST(GameOptionsTest, EachGameOptionSetsItsFieldOrSaysWhatItWants) {
  struct Case {
    std::vector<const char*> args;
    int autoplay;
    const char* ads;
    const char* error;  // empty: parses
    // A case that names no policy thereby checks the default.
    AutoplayPolicy policy = AutoplayPolicy::Angel;
  } cases[] = {
      {{"--autoplay", "3"}, 3, "", ""},
      {{"--ads", "fill=0.5,latency=0"}, 0, "fill=0.5,latency=0", ""},
      {{"--ads", "a", "--ads", "b", "--autoplay", "0"}, 0, "b", ""},  // the last one wins
      {{"--autoplay", "-2"}, 0, "", "--autoplay wants a number of levels, not \"-2\""},
      {{"--autoplay", "many"}, 0, "", "--autoplay wants a number of levels, not \"many\""},
      {{"--ads"}, 0, "", "--ads needs a value"},
      {{"--autoplay", "5", "--autoplay-policy", "careless"}, 5, "", "", AutoplayPolicy::Careless},
      {{"--autoplay-policy", "random"}, 0, "", "", AutoplayPolicy::Random},
      {{"--autoplay-policy", "Demon"}, 0, "",
       "--autoplay-policy wants angel, demon, careless, wrong or random, not \"Demon\""},
      {{"--autoplay-policy", ""}, 0, "", "--autoplay-policy wants angel, demon, careless, wrong or random, not \"\""},
  };
  for (const auto& c : cases) {
    Parsed p = Parse(c.args);
    EXPECT_EQ(p.ok, std::string(c.error).empty()) << c.args[0];
    // Compared on success too, where the message has to stay empty.
    EXPECT_EQ(p.error, c.error);
    // A failed parse promises nothing about the fields, so the values in those rows are only
    // fillers.
    if (!p.ok) continue;
    EXPECT_EQ(p.game.autoplay, c.autoplay);
    EXPECT_EQ(p.game.ads, c.ads);
    EXPECT_EQ(p.game.autoplayPolicy, c.policy) << c.args[0];
  }
}

// --fixed-step takes no value: what follows it is the next option.
TEST(GameOptionsTest, FixedStepIsASwitchAndReplayWantsAPath) {
  Parsed p = Parse({"--fixed-step", "--replay", "replays/000001-level1.jsonl", "--autoplay", "2"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_TRUE(p.game.fixedStep);
  EXPECT_EQ(p.game.replay, "replays/000001-level1.jsonl");
  EXPECT_EQ(p.game.autoplay, 2);
  EXPECT_FALSE(Parse({"--autoplay", "1"}).game.fixedStep);
  // An empty path and a missing one fail at different points: the first reaches the option, which
  // refuses it, the second has no value to hand over. Hence the two messages.
  EXPECT_EQ(Parse({"--replay", ""}).error, "--replay needs a path, not \"\"");
  EXPECT_EQ(Parse({"--replay"}).error, "--replay needs a value");
  // The switch leaves the "1" alone, and it is then refused as an option of its own.
  EXPECT_EQ(Parse({"--fixed-step", "1"}).error, "unknown option \"1\" (try --help)");
}

TEST(GameOptionsTest, TheUsageListsTheGameOptionsWithTheNetworksDefaults) {
  // The table needs an object to bind to, though nothing is parsed here.
  GameOptions game;
  const std::string usage = engine::OptionsUsage("runner", GameOptionTable(game));
  // The searched texts include the padding between the columns, so a change of layout fails here
  // as well.
  EXPECT_NE(usage.find("  --autoplay N        a bot plays N levels"), std::string::npos) << usage;
  EXPECT_NE(usage.find("  --fixed-step        every frame of a window is 1/60 s"), std::string::npos) << usage;
  EXPECT_NE(usage.find("  --ads SETTINGS      simulated ad network (default fill=1,fail=0,reward=1,latency=0.5,length=2)"),
            std::string::npos)
      << usage;
}

}  // namespace
}  // namespace app
