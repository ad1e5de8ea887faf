#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/render/PictureDecoder.h"
#include "tests/support/TempAssets.h"

namespace {

namespace fs = std::filesystem;
using engine::Image;
using engine::render::AllOpaque;
using engine::render::MipChain;
using engine::render::PictureDecoder;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

fs::path Write(const test::TempAssets& assets, const std::string& name, const Image& image) {
  const fs::path file = assets.Root() / name;
  EXPECT_TRUE(image.WritePng(file));
  return file;
}

class PictureDecoderTest : public ::testing::Test {
 protected:
  void SetUp() override { PictureDecoder::SetEnabled(true); }
  void TearDown() override { PictureDecoder::SetEnabled(false); }
};

// What the workers hand over is what the drawing thread would have made:
// the decoded picture and every smaller level, once.
TEST_F(PictureDecoderTest, APictureDecodedAheadIsTheOneDecodedHereWithItsLevels) {
  Image translucent = Image::Make(37, 12, 0x20406080);
  translucent.Pixel(5, 3)[0] = 250;
  test::TempAssets assets;
  const fs::path made = Write(assets, "translucent.png", translucent);
  for (const fs::path& file : {fs::path(ENGINE_DEFAULT_ASSETS) / "Atlas/UI/jinbi_1.png",
                               fs::path(ENGINE_DEFAULT_ASSETS) / "Atlas/UI/loading_sky.png", made}) {
    const Image header = Image::PeekPng(file);
    PictureDecoder::Start(header);
    std::optional<engine::render::DecodedPicture> ahead = PictureDecoder::Take(header);
    ASSERT_TRUE(ahead) << file;
    const Image here = Image::LoadPng(file);
    const std::vector<Image> levels = MipChain(here);
    ASSERT_EQ(ahead->levels.size(), levels.size()) << file;
    for (size_t i = 0; i < levels.size(); ++i) {
      EXPECT_EQ(ahead->levels[i].width, levels[i].width) << file << " level " << i;
      EXPECT_EQ(ahead->levels[i].height, levels[i].height) << file << " level " << i;
      EXPECT_TRUE(ahead->levels[i].rgba == levels[i].rgba) << file << " level " << i;
    }
    EXPECT_EQ(levels.back().width, 1);
    EXPECT_EQ(levels.back().height, 1);
    EXPECT_EQ(ahead->opaque, AllOpaque(here)) << file;
    EXPECT_FALSE(PictureDecoder::Take(header)) << "taken once";
  }
  EXPECT_EQ(PictureDecoder::Pending(), 0);
}

// The drawing thread decodes for itself (and says what is wrong) whenever
// no usable result is there: never started, switched off, a damaged file, or
// a file that no longer holds the picture whose size the sprite was given.
TEST_F(PictureDecoderTest, NothingIsHandedOverThatTheDrawingThreadShouldNotTrust) {
  test::TempAssets assets;
  const fs::path file = Write(assets, "p.png", Image::Make(4, 4, 0xFF0000FF));
  const Image header = Image::PeekPng(file);
  EXPECT_FALSE(PictureDecoder::Take(header)) << "never started";

  Image withPixels = Image::LoadPng(file);
  PictureDecoder::Start(withPixels);
  EXPECT_EQ(PictureDecoder::Pending(), 0) << "an image with its pixels needs no decoding";

  Write(assets, "p.png", Image::Make(8, 4, 0xFF0000FF));
  PictureDecoder::Start(header);
  EXPECT_FALSE(PictureDecoder::Take(header)) << "the file changed size since its header was read";

  const std::string bytes = ReadAll(file);
  assets.Write("p.png", bytes.substr(0, bytes.size() / 2));
  const Image cut = Image::PeekPng(file);
  PictureDecoder::Start(cut);
  EXPECT_FALSE(PictureDecoder::Take(cut)) << "a cut-off file";

  PictureDecoder::SetEnabled(false);
  PictureDecoder::Start(header);
  EXPECT_EQ(PictureDecoder::Pending(), 0);
  EXPECT_FALSE(PictureDecoder::Take(header));
}

// A worker decodes into room the drawing thread made, so the pixels go back
// to the drawing thread's heap when it frees them after the upload.
TEST(PictureStorage, DecodingAndHalvingFillTheRoomTheyAreGiven) {
  const std::string bytes = ReadAll(fs::path(ENGINE_DEFAULT_ASSETS) / "Atlas/UI/jinbi_1.png");
  std::vector<uint8_t> room;
  room.reserve(128 * 128 * 4);
  const uint8_t* at = room.data();
  const Image decoded = Image::DecodePng(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                         std::move(room));
  EXPECT_EQ(decoded.rgba.data(), at);
  EXPECT_TRUE(decoded.rgba == Image::DecodePng(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()).rgba);
  std::vector<uint8_t> half;
  half.reserve(64 * 64 * 4);
  at = half.data();
  const Image smaller = decoded.HalfSize(std::move(half));
  EXPECT_EQ(smaller.rgba.data(), at);
  EXPECT_TRUE(smaller.rgba == decoded.HalfSize().rgba);
  EXPECT_EQ(smaller.width, 64);
}

// A picture found and not drawn holds its decoded pixels until the end of
// the frame after the one that found it.
TEST_F(PictureDecoderTest, AResultNobodyTakesIsDroppedByTheNextFramesEnd) {
  const Image header = Image::PeekPng(fs::path(ENGINE_DEFAULT_ASSETS) / "Atlas/UI/jinbi_1.png");
  PictureDecoder::Start(header);
  PictureDecoder::EndFrame();
  EXPECT_EQ(PictureDecoder::Pending(), 1) << "the frame that found it may still draw it";
  for (int frame = 0; frame < 100000 && PictureDecoder::Pending() > 0; ++frame) PictureDecoder::EndFrame();
  EXPECT_EQ(PictureDecoder::Pending(), 0);
  EXPECT_FALSE(PictureDecoder::Take(header));
}

// The game's fonts baked on workers are the fonts baked here; one nobody
// took is let go after the first frames, and baked again when first drawn.
TEST(FontPrefetch, TheFontsBakedAheadAreTheFontsBakedHere) {
  engine::Font::PrefetchAll();
  std::shared_ptr<engine::Font> ahead = engine::Font::Find("Font/DejaVuSans-Bold");
  ASSERT_TRUE(ahead);
  std::shared_ptr<engine::Font> here =
      engine::Font::LoadFromFile(fs::path(ENGINE_DEFAULT_ASSETS) / "Font/DejaVuSans-Bold.ttf");
  ASSERT_TRUE(here);
  EXPECT_NE(ahead, here);
  EXPECT_TRUE(ahead->Atlas().rgba == here->Atlas().rgba);
  EXPECT_EQ(ahead->Atlas().height, here->Atlas().height);
  EXPECT_EQ(ahead->LineHeight(48), here->LineHeight(48));
  for (char32_t c : {U'A', U'g', U'\u00e9', U'\u2605'}) {
    ASSERT_TRUE(ahead->Find(c) && here->Find(c));
    EXPECT_EQ(ahead->Find(c)->u0, here->Find(c)->u0);
    EXPECT_EQ(ahead->Find(c)->v1, here->Find(c)->v1);
    EXPECT_EQ(ahead->Find(c)->advance, here->Find(c)->advance);
  }
  // The regular one, never asked for, goes once baked; asked for later, it is there all the same.
  for (int frame = 0; frame < 1000; ++frame) engine::Font::EndFrame();
  std::shared_ptr<engine::Font> regular = engine::Font::Find("Font/DejaVuSans");
  ASSERT_TRUE(regular);
  EXPECT_NE(regular->Find(U'A'), nullptr);
}

}  // namespace
