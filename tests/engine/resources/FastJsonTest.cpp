// The quick JSON reading must build exactly the tree nlohmann's parser builds,
// number types included, and hand every text outside its plain form back.
#include "engine/resources/FastJson.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/resources/Resources.h"

using engine::detail::FastParseJson;
using Json = nlohmann::json;

namespace {

// Equal values of equal types all the way down (== would let 5 equal 5.0).
bool Same(const Json& a, const Json& b) {
  // The type check tells signed, unsigned and float numbers apart, and the size check keeps the
  // loops below from running past the end of b.
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_object()) {
    // Objects keep their members sorted by key, so both iterators can walk in step whatever order
    // the text had.
    for (auto it = a.begin(), jt = b.begin(); it != a.end(); ++it, ++jt)
      if (it.key() != jt.key() || !Same(*it, *jt)) return false;
    return true;
  }
  if (a.is_array()) {
    for (size_t i = 0; i < a.size(); ++i)
      if (!Same(a[i], b[i])) return false;
    return true;
  }
  // The bits are compared because == would take 0.0 and -0.0 for equal.
  if (a.is_number_float()) return std::bit_cast<std::uint64_t>(a.get<double>()) == std::bit_cast<std::uint64_t>(b.get<double>());
  return a == b;
}

struct Case {
  const char* name;
  std::string text;
  bool quick;  // read by the quick reading; otherwise handed back
};

const Case CASES[] = {
    {"every kind of value", R"({"a": [1, -2, 0, -0, 1.5, -0.25, 1e3, 2E-2, 3.5e+1, true, false, null, "x", {}, []]})", true},
    {"the largest integers of both kinds", R"([18446744073709551615, -9223372036854775808])", true},
    {"a member written twice keeps the last", R"({"a": 1, "b": 2, "a": 3})", true},
    {"white space of every kind", "\t{\r\n \"a\" :\n[ 1 ,2 ] }\n", true},
    {"a value alone", "42", true},
    {"nesting far deeper than any template", std::string(3000, '[') + std::string(3000, ']'), true},
    {"an integer beyond 64 bits becomes a double there", "[18446744073709551616, -9223372036854775809]", false},
    {"a number beyond a double", "[1e400]", false},
    {"a tiny number", "[1e-400]", false},
    {"the one-letter escapes, a quote among them", R"({"a\"b": "c\n\t\r\b\f\/\\ \"d\""})", true},
    {"an escape JSON does not know", R"(["\x41"])", false},
    {"a unicode escape", R"(["\u00e9"])", false},
    {"non-ASCII text", "[\"\xc3\xa9\"]", false},
    // Long texts are checked eight bytes at a time: a fault in any byte of a word, or in the tail.
    {"long plain texts", R"({"Bip001 Pelvis/Bip001 Spine/Bip001 Spine1": "Material/pifu 1 ~ {}[]:,0123456789"})", true},
    {"an escape deep in a long text", R"(["Bip001 Pelvis/Bip001\nSpine"])", true},
    {"non-ASCII deep in a long text", "[\"Bip001 Pelvis/Bip00\xc3\xa9 Spine\"]", false},
    {"a control character deep in a long text", "[\"Bip001 Pelvis/Bi\x01p001 Spine\"]", false},
    {"a control character in a long text's tail", "[\"Bip001 Pelvis/Bip001 Spine\x1f\"]", false},
    {"text that is not UTF-8", "[\"\xff\"]", false},
    {"a comment", "[1, // one\n 2]", false},
    {"a block comment", "/* a */ [1]", false},
    {"a trailing comma", "[1, 2,]", false},
    {"a leading zero", "[01]", false},
    {"a point without digits", "[1.]", false},
    {"a plus sign", "[+1]", false},
    {"two values", "[1] [2]", false},
    {"nothing", "", false},
    {"an unclosed list", "[1, 2", false},
    {"a word JSON does not know", "[nul]", false},
    {"a key that is no text", "{1: 2}", false},
};

TEST(FastJsonTest, EveryCaseIsReadAsNlohmannReadsItOrHandedBack) {
  for (const Case& c : CASES) {
    Json quick;
    EXPECT_EQ(FastParseJson(c.text, quick), c.quick) << c.name;
    // Handed-back texts are not parsed for comparison, since some are not valid JSON and
    // Json::parse would throw on them.
    if (!c.quick) continue;
    // The arguments after the text mean no callback, exceptions on and comments ignored.
    Json plain = Json::parse(c.text, nullptr, true, true);
    EXPECT_TRUE(Same(quick, plain)) << c.name;
  }
}

TEST(FastJsonTest, EveryJsonFileOfTheGameReadsAsNlohmannReadsIt) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(engine::Resources::Root())) {
    // extension() yields only the last suffix, so names ending in .scene.json or .mat.json are
    // covered too.
    if (entry.path().extension() != ".json") continue;
    std::optional<std::string> text = engine::Resources::ReadFile(entry.path());
    ASSERT_TRUE(text) << entry.path();
    Json quick;
    // A declined file is no failure here, so this test alone would pass even if every file were
    // declined. The next test guards against that for the files it names.
    if (!FastParseJson(*text, quick)) continue;  // left to nlohmann's parser, as it always was
    EXPECT_TRUE(Same(quick, Json::parse(*text, nullptr, true, true))) << entry.path();
  }
}

// What start-up reads most of is in the plain form the quick reading takes.
TEST(FastJsonTest, TheLargestTemplatesOfStartUpAreReadQuickly) {
  // These are resource paths without an extension, as LoadText expects, unlike the full file paths
  // that ReadFile takes above.
  for (const char* path : {"Prefab/Character/Model", "Prefab/Level/Level_1", "Prefab/LevelParts/EndPlatform", "ui/Win_MainWindow"}) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    ASSERT_TRUE(text) << path;
    Json quick;
    EXPECT_TRUE(FastParseJson(*text, quick)) << path;
  }
}

}  // namespace
