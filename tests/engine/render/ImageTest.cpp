#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Image.h"
#include "tests/support/TempAssets.h"

namespace {

namespace fs = std::filesystem;
using engine::Image;
using engine::LogCapture;
using engine::LogLevel;

std::string ShippedPng() {
  std::ifstream in(fs::path(ENGINE_DEFAULT_ASSETS) / "Atlas/UI/jinbi_1.png", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

Image Decode(const std::string& bytes) {
  return Image::DecodePng(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// Cut off anywhere or damaged anywhere, a PNG decodes to nothing or to a
// whole image of the size its header states (under the sanitizers, so a
// stray read fails the test).
TEST(ImageDecode, ACutOffOrDamagedPngGivesNothingOrAWholeImage) {
  const std::string png = ShippedPng();
  ASSERT_FALSE(Decode(png).Empty());
  for (size_t cut = 0; cut < png.size(); cut += 1 + cut / 8) EXPECT_TRUE(Decode(png.substr(0, cut)).Empty()) << cut;
  std::mt19937 random(99);
  std::uniform_int_distribution<size_t> at(0, png.size() - 1);
  for (int copy = 0; copy < 200; ++copy) {
    std::string damaged = png;
    for (int k = 0; k < 1 + copy % 4; ++k) damaged[at(random)] = static_cast<char>(random());
    Image image = Decode(damaged);
    if (!image.Empty()) {
      EXPECT_EQ(image.rgba.size(), size_t(image.width) * image.height * 4) << copy;
    }
  }
}

TEST(ImageDecode, AFileThatIsNoPngIsOneLine) {
  ::test::TempAssets assets;
  const auto file = assets.Write("Atlas/UI/bad.png", "not a picture");
  LogCapture log;
  EXPECT_TRUE(Image::LoadPng(file).Empty());
  EXPECT_TRUE(Image::LoadPng("/dev/zero").Empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "render: not a PNG image: " + file.string()));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "render: cannot open the image /dev/zero"));
  EXPECT_EQ(log.Lines().size(), 2u);
}


// An image whose pixels are grey levels, one per pixel, row by row.
Image Greys(int width, int height, std::initializer_list<int> levels) {
  Image image = Image::Make(width, height);
  int i = 0;
  for (int level : levels) std::fill_n(&image.rgba[static_cast<size_t>(i++) * 4], 4, static_cast<uint8_t>(level));
  return image;
}

// Each level of a mipmap chain: even sides average pairs, an odd side samples
// bilinearly at the new pixel's centre, and a side of 1 stays 1.
TEST(ImageHalfSize, EachPixelSamplesTheLargerImageAtItsCentre) {
  struct Case {
    const char* what;
    Image from;
    int width, height;
    std::vector<int> expected;
  } cases[] = {
      {"a 2x2 square averages its four", Greys(2, 2, {0, 255, 255, 255}), 1, 1, {191}},
      {"a row of four becomes two pairs", Greys(4, 1, {0, 100, 200, 250}), 2, 1, {50, 225}},
      {"a row of three keeps its middle", Greys(3, 1, {0, 90, 255}), 1, 1, {90}},
      {"a row of five samples between its pixels", Greys(5, 1, {0, 40, 80, 120, 160}), 2, 1, {30, 130}},
      {"a column of four halves only its height", Greys(1, 4, {10, 30, 50, 70}), 1, 2, {20, 60}},
      {"a single pixel stays", Greys(1, 1, {77}), 1, 1, {77}},
  };
  for (const Case& c : cases) {
    const Image half = c.from.HalfSize();
    ASSERT_EQ(half.width, c.width) << c.what;
    ASSERT_EQ(half.height, c.height) << c.what;
    for (size_t i = 0; i < c.expected.size(); ++i)
      for (int channel = 0; channel < 4; ++channel)
        EXPECT_EQ(half.rgba[i * 4 + channel], c.expected[i]) << c.what << ", pixel " << i << " channel " << channel;
  }
}

}  // namespace
