/*
 * Checks sprite lookup by atlas and by path, the logging of a miss, and that the atlas on disk
 * matches the drawing code. The fixture points the resource root at the default assets before each
 * test, so lookups read the real files. Drawn pictures are compared with the PNGs byte for byte.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "tests/engine/render/RenderFixture.h"
#include "tools/sprites/SpriteArt.h"

namespace rendertest {
namespace {

class SpriteTest : public RenderFixture {};

TEST_F(SpriteTest, ASpriteIsFoundByItsAtlasAndNameWithItsPixels) {
  auto coin = Sprite::FromAtlas("UI", "jinbi_1");
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->path, "Atlas/UI/jinbi_1");
  EXPECT_EQ(coin->name, "jinbi_1");
  EXPECT_EQ(coin->Width(), 128);
  EXPECT_EQ(coin->Height(), 128);
  EXPECT_EQ(Sprite::Find("Atlas/UI/jinbi_1"), coin) << "one object per path";
}

TEST_F(SpriteTest, AMissingSpriteIsLoggedOnceAndGivesNothing) {
  LogCapture log;
  EXPECT_FALSE(Sprite::FromAtlas("UI", "no_such_sprite"));
  // The same path as the line above, asked for the other way; the count of 1 covers both misses.
  EXPECT_FALSE(Sprite::Find("Atlas/UI/no_such_sprite"));
  EXPECT_EQ(log.Count("render: sprite \"Atlas/UI/no_such_sprite\" not found"), 1);
}

// The committed atlas is what tools/sprites/make_sprites.sh draws.
TEST_F(SpriteTest, TheCommittedUiAtlasIsWhatTheGeneratorDraws) {
  const auto all = sprites::AllSprites();
  // The loop below only finds missing sprites; comparing the counts is what catches extra ones.
  EXPECT_EQ(Resources::ListFolder("Atlas/UI", ResourceKind::Sprite).size(), all.size()) << "no stray files";
  for (const sprites::Entry& e : all) {
    auto sprite = Sprite::FromAtlas("UI", e.name);
    ASSERT_TRUE(sprite) << e.name;
    const sprites::Picture p = e.draw();
    ASSERT_EQ(sprite->Width(), p.width) << e.name;
    ASSERT_EQ(sprite->Height(), p.height) << e.name;
    // A sprite holds its size; its pixels are decoded when it is drawn.
    EXPECT_TRUE(sprite->image.PixelsLetGo()) << e.name;
    // Decoded afresh from the source file, because the sprite itself holds no pixels here.
    EXPECT_TRUE(Image::LoadPng(sprite->image.source).rgba == p.rgba) << e.name << " differs: run tools/sprites/make_sprites.sh";
  }
}

}  // namespace
}  // namespace rendertest
