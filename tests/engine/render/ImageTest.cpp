#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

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

}  // namespace
