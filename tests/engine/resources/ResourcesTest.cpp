/*
 * Exercises the resource layer against a temporary asset root: which paths are accepted, which
 * file a path and kind lead to, how bytes are read, and what is cached. Most tests write small
 * files, ask Resources for them and then look at the captured log, because the number of lines
 * logged is part of the behaviour. Refused paths and bad JSON are logged, while a missing resource
 * is silent. Cached results outlive changes on disk until ClearCache is called, so tests that
 * alter files have to mind the order of those steps.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "tests/support/TempAssets.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Googletest builds a new fixture object for each test, so every test starts with its own asset
// folder and log capture. Creating the assets also points the resource root at them, as the first
// test confirms.
class ResourcesTest : public ::testing::Test {
 protected:
  test::TempAssets assets;
  LogCapture log;
};

// Builds the exact message, quoting the path as the caller gave it, so a refusal that reported a
// cleaned-up or absolute path would not match.
std::string Refused(const std::string& path) { return "Resources: refused path \"" + path + "\""; }

TEST_F(ResourcesTest, TheRootDefaultsToThePackagedAssetsAndCanBeMoved) {
  EXPECT_EQ(Resources::Root(), assets.Root());
  Resources::SetRoot(ENGINE_DEFAULT_ASSETS);
  EXPECT_EQ(Resources::Root(), fs::path(ENGINE_DEFAULT_ASSETS));
}

TEST_F(ResourcesTest, PathsThatAreNotPlainRelativeNamesAreRefusedWithOneLine) {
  // Each of these would find a real file if the path were taken as it stands.
  assets.Write("a/b.txt", "inside");
  // `a/../b` leads back to this file without leaving the root and is refused all the same: the
  // rule concerns the form of the path, not only where it ends.
  assets.Write("b.txt", "root");
  test::TempAssets::WriteAt(assets.Outside() / "x.txt", "outside");
  test::TempAssets::WriteAt(assets.Outside() / "b.txt", "outside");
  // The extension is left off because the lookup adds it; with it, the path would name no file and
  // the case would prove little.
  std::string absolute = (assets.Root() / "b").string();

  const std::vector<std::string> refused = {
      "/etc/passwd", absolute, "../x", "a/../../b", "a/../b", "a/./b", "./b", "a//b", "a/b/", "", "a\\b", "..",
  };
  for (const std::string& path : refused) {
    // Clearing before each path makes the count below belong to that path alone.
    log.Clear();
    EXPECT_FALSE(Resources::Find(path, ResourceKind::Text)) << path;
    EXPECT_EQ(log.Lines().size(), 1u) << path;
    EXPECT_TRUE(log.Contains(LogLevel::Error, Refused(path))) << path;
  }
  log.Clear();
  EXPECT_FALSE(Resources::LoadText("../x"));
  EXPECT_EQ(Resources::LoadJson("../x", ResourceKind::Text), nullptr);
  EXPECT_FALSE(Resources::Exists("/etc/passwd", ResourceKind::Text));
  // LoadText and LoadJson each log their own refusal, so a refused path is reported on every call
  // and not just the first time.
  EXPECT_EQ(log.Count(Refused("../x")), 2);
  EXPECT_EQ(log.Count(Refused("/etc/passwd")), 1);
}

TEST_F(ResourcesTest, PlainNamesWithDotsInsideAStepAreFine) {
  assets.Write("a/b.txt", "ab");
  // Two dots are refused only when they make up a whole step between slashes; inside a name such
  // as v1..2 they are ordinary characters.
  assets.Write("v1..2/notes.txt", "dots");
  EXPECT_EQ(Resources::LoadText("a/b"), "ab");
  EXPECT_EQ(Resources::LoadText("v1..2/notes"), "dots");
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesTest, ASymlinkThatLeadsOutOfTheRootIsRefused) {
  test::TempAssets::WriteAt(assets.Outside() / "secret/key.txt", "secret");
  assets.Write("real.txt", "real");
  // The names used here are plain, so a check of the path text alone would let them through; only
  // looking at where the links lead can refuse them. One link is a file and one a folder, and the
  // third stays inside the root.
  fs::create_symlink(assets.Outside() / "secret/key.txt", assets.Root() / "leak.txt");
  fs::create_directory_symlink(assets.Outside() / "secret", assets.Root() / "out");
  fs::create_symlink(assets.Root() / "real.txt", assets.Root() / "alias.txt");

  EXPECT_FALSE(Resources::LoadText("leak"));
  EXPECT_FALSE(Resources::LoadText("out/key"));
  EXPECT_EQ(Resources::ListFolder("out", ResourceKind::Text), std::vector<std::string>{});
  // One line for each of the three calls above: listing a folder is refused and logged just as
  // loading a file is.
  EXPECT_EQ(log.Lines().size(), 3u);
  EXPECT_EQ(log.Count(Refused("leak")), 1);
  EXPECT_EQ(log.Count(Refused("out/key")), 1);
  EXPECT_EQ(log.Count(Refused("out")), 1);

  log.Clear();
  EXPECT_EQ(Resources::LoadText("alias"), "real");  // a link that stays inside is an ordinary file
  EXPECT_TRUE(log.Lines().empty());
}

// Where a folder really is is remembered until the cache is cleared; a file in
// it is still looked at itself each time.
TEST_F(ResourcesTest, AFolderSwappedForALinkOutOfTheRootIsRefusedOnceTheCacheIsCleared) {
  test::TempAssets::WriteAt(assets.Outside() / "secret/key.txt", "secret");
  assets.Write("box/key.txt", "inside");
  assets.Write("box/note.txt", "note");
  // This load is what makes the folder's real place known, and the next steps depend on it having
  // happened.
  ASSERT_EQ(Resources::LoadText("box/key"), "inside");

  // The link is made under another name and then renamed, so box/note.txt turns from a file into a
  // link while the folder itself stays the same.
  fs::create_symlink(assets.Outside() / "secret/key.txt", assets.Root() / "box/note.txt.link");
  fs::remove(assets.Root() / "box/note.txt");
  fs::rename(assets.Root() / "box/note.txt.link", assets.Root() / "box/note.txt");
  EXPECT_FALSE(Resources::LoadText("box/note"));  // a file turned link, in a folder already seen

  fs::remove_all(assets.Root() / "box");
  fs::create_directory_symlink(assets.Outside() / "secret", assets.Root() / "box");
  // Without this the folder's remembered place, from before the swap, could still be used for the
  // lookup below.
  Resources::ClearCache();
  EXPECT_FALSE(Resources::LoadText("box/key"));
  EXPECT_EQ(log.Count(Refused("box/note")), 1);
  EXPECT_EQ(log.Count(Refused("box/key")), 1);
}

// Bytes that differ from page to page, so a copy or a mapping off by one shows.
std::string Numbered(size_t size) {
  // Writes "0,1,2,..." and cuts it to length. For a size of 7 the text grows to "0,1,2,3," (8
  // bytes) and is trimmed to "0,1,2,3".
  std::string text;
  for (size_t i = 0; text.size() < size; ++i) text += std::to_string(i) + ',';
  text.resize(size);
  return text;
}

// Read and shared texts alike: a large file is mapped, a small one copied.
TEST_F(ResourcesTest, ReadingAFileGivesItsBytesAndNothingForWhatIsNoRegularFile) {
  // One byte more than a 4096-byte page above the threshold, so the large file is well on the
  // mapped side; the small one is a single byte below the threshold.
  const size_t large = Resources::MAP_FILE_BYTES + 4097;
  assets.Write("plain.txt", std::string(70000, 'x'));
  assets.Write("small.txt", Numbered(Resources::MAP_FILE_BYTES - 1));
  assets.Write("large.txt", Numbered(large));
  // An empty file must give an empty text, not nothing. It deserves its own case because a mapping
  // of length zero fails.
  assets.Write("empty.txt", "");
  const fs::path fifo = assets.Root() / "pipe.txt";
  // Opening a pipe for reading normally blocks until someone opens it for writing, so a reader
  // that did not allow for this would hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    fs::path file;
    std::optional<std::string> text;
  } cases[] = {
      {assets.Root() / "plain.txt", std::string(70000, 'x')},
      {assets.Root() / "small.txt", Numbered(Resources::MAP_FILE_BYTES - 1)},
      {assets.Root() / "large.txt", Numbered(large)},
      {assets.Root() / "empty.txt", ""},
      {assets.Root() / "missing.txt", std::nullopt},
      {assets.Root(), std::nullopt},
      {fifo, std::nullopt},  // must not wait for a writer
      {"/dev/zero", std::nullopt},
  };
  // Both ways of reading must agree on each case. /dev/zero never reaches an end, so it has to be
  // turned away by what it is, not by reading it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(Resources::ReadFile(c.file), c.text);
    Resources::SharedText shared = Resources::ReadText(c.file);
    // A null shared text becomes nullopt, which keeps a failed read distinct from an empty text.
    EXPECT_EQ(shared ? std::optional<std::string>(std::string(*shared)) : std::nullopt, c.text);
  }
}

// A controller's clips read their keys from the text long after it was read.
TEST_F(ResourcesTest, ASharedTextStaysWholeAfterItsFileIsRemovedAndItsFirstHolderLetsGo) {
  // Twice the threshold puts the file on the mapped side, where the bytes could depend on the file
  // and on the mapping's owner.
  const std::string bytes = Numbered(Resources::MAP_FILE_BYTES * 2);
  assets.Write("large.txt", bytes);
  Resources::SharedText text = Resources::ReadText(assets.Root() / "large.txt");
  ASSERT_TRUE(text);
  fs::remove(assets.Root() / "large.txt");
  // The copy shares ownership, so the bytes must live until the last holder is gone, whichever
  // holder that is. The view type has no ownership of its own; the shared pointer has to carry it.
  std::shared_ptr<const std::string_view> kept = text;
  text.reset();
  EXPECT_EQ(*kept, bytes);
  EXPECT_EQ(*Resources::ShareText("abc"), "abc");
}

TEST_F(ResourcesTest, EachKindFindsOnlyItsOwnExtensions) {
  // Every file gets the same content since only the names matter for finding them.
  for (const char* file : {"refdata/shop.txt", "refdata/both.txt", "refdata/both.json", "data/table.tsv",
                           "data/blob.bytes", "Prefab/Coin.json", "Scenes/Main.scene.json", "Material/sky.mat.json",
                           "Atlas/UI/jinbi_1.png", "Sound/Win.ogg", "Sound/Bg.wav", "Fonts/Main.ttf", "Model/Angel.glb",
                           "Model/Gate.gltf"})
    assets.Write(file, "{}");

  struct Case {
    const char* path;
    ResourceKind kind;
    const char* file;  // relative to the root; "" when nothing is found
  };
  // Adding .json to `Scenes/Main.scene` gives the name of a real file, and likewise for
  // `Material/sky.mat`. Trying extensions alone would therefore find them as templates; these rows
  // hold the longer suffixes apart from plain .json.
  const Case cases[] = {
      {"refdata/shop", ResourceKind::Text, "refdata/shop.txt"},
      {"refdata/both", ResourceKind::Text, "refdata/both.txt"},  // .txt is tried before .json
      {"data/table", ResourceKind::Text, "data/table.tsv"},
      {"data/blob", ResourceKind::Text, "data/blob.bytes"},
      {"Prefab/Coin", ResourceKind::Text, "Prefab/Coin.json"},
      {"Prefab/Coin", ResourceKind::Template, "Prefab/Coin.json"},
      {"Prefab/Coin", ResourceKind::Sprite, ""},
      {"refdata/shop", ResourceKind::Template, ""},
      {"Scenes/Main", ResourceKind::Scene, "Scenes/Main.scene.json"},
      {"Scenes/Main", ResourceKind::Template, ""},
      {"Scenes/Main.scene", ResourceKind::Template, ""},  // a scene is never a template
      {"Scenes/Main.scene", ResourceKind::Text, ""},
      {"Material/sky", ResourceKind::Material, "Material/sky.mat.json"},
      {"Material/sky.mat", ResourceKind::Template, ""},
      {"Material/sky", ResourceKind::Template, ""},
      {"Atlas/UI/jinbi_1", ResourceKind::Sprite, "Atlas/UI/jinbi_1.png"},
      {"Sound/Win", ResourceKind::AudioClip, "Sound/Win.ogg"},
      {"Sound/Bg", ResourceKind::AudioClip, "Sound/Bg.wav"},
      {"Sound/Win", ResourceKind::Text, ""},
      {"Fonts/Main", ResourceKind::Font, "Fonts/Main.ttf"},
      {"Model/Angel", ResourceKind::Mesh, "Model/Angel.glb"},
      {"Model/Gate", ResourceKind::Mesh, "Model/Gate.gltf"},
      {"Prefab/coin", ResourceKind::Template, ""},  // names are case-sensitive
      {"Prefab", ResourceKind::Text, ""},           // a folder is not a resource
  };
  for (const Case& c : cases) {
    std::optional<fs::path> found = Resources::Find(c.path, c.kind);
    // Nothing found is written as an empty string on both sides, so a single comparison covers
    // hits and misses.
    std::string expected = *c.file ? (assets.Root() / c.file).string() : "";
    EXPECT_EQ(found ? found->string() : "", expected) << c.path << " kind " << static_cast<int>(c.kind);
    EXPECT_EQ(Resources::Exists(c.path, c.kind), *c.file != '\0') << c.path;
  }
  EXPECT_TRUE(log.Lines().empty());  // a missing resource is the caller's to report
}

TEST_F(ResourcesTest, TextIsReadWhole) {
  // The carriage return, the missing final newline and the multi-byte characters would show any
  // newline translation or trimming.
  assets.Write("refdata/shop.txt", "a\tb\r\nline 2\n中文");
  EXPECT_EQ(Resources::LoadText("refdata/shop"), "a\tb\r\nline 2\n中文");
  EXPECT_FALSE(Resources::LoadText("refdata/none"));
}

TEST_F(ResourcesTest, JsonIsParsedOnceAndServedFromTheCache) {
  // The line break ends the comment, so the closing brace after it still counts.
  assets.Write("Prefab/Coin.json", "{ \"name\": \"Coin\" // authors may comment\n }");
  const nlohmann::json* first = Resources::LoadJson("Prefab/Coin", ResourceKind::Template);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ((*first)["name"], "Coin");
  // The file changes while its parsed form is cached. The same pointer and the old name must come
  // back, so callers may keep the pointer as long as the cache is not cleared.
  assets.Write("Prefab/Coin.json", "{\"name\": \"Changed\"}");
  EXPECT_EQ(Resources::LoadJson("Prefab/Coin", ResourceKind::Template), first);
  EXPECT_EQ((*first)["name"], "Coin");

  // From here on the test no longer reads through the first pointer and fetches the document
  // again.
  Resources::ClearCache();
  const nlohmann::json* reloaded = Resources::LoadJson("Prefab/Coin", ResourceKind::Template);
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ((*reloaded)["name"], "Changed");
}

TEST_F(ResourcesTest, BadJsonIsLoggedOnceAndGivesNothing) {
  assets.Write("Prefab/Broken.json", "{\"name\": ");
  EXPECT_EQ(Resources::LoadJson("Prefab/Broken", ResourceKind::Template), nullptr);
  // The failure is remembered too, so the second call gives null without a second line.
  EXPECT_EQ(Resources::LoadJson("Prefab/Broken", ResourceKind::Template), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  // The text is 9 bytes long, and the parser reports the position just past its end, hence byte
  // 10.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Resources: bad JSON in \"Prefab/Broken\" at byte 10"));
  // A file that does not exist is not an error here, so the log stays at the one line from the
  // broken file.
  EXPECT_EQ(Resources::LoadJson("Prefab/None", ResourceKind::Template), nullptr);
  EXPECT_EQ(log.Lines().size(), 1u);
}

// Found by fuzzing the template loader: the parser throws for a number too
// large for a double even when the text is well formed, and that took the
// whole program down.
TEST_F(ResourcesTest, ANumberBeyondADoubleIsBadJsonNotACrash) {
  assets.Write("Prefab/Huge.json", "{\"scale\": [1, 1e390, 1]}");
  EXPECT_EQ(Resources::LoadJson("Prefab/Huge", ResourceKind::Template), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Resources: bad JSON in \"Prefab/Huge\": "
                                            "[json.exception.out_of_range.406] number overflow parsing '1e390'"));
}

// A typed asset that counts its loads.
struct CountedAsset {
  // Load takes the kind from the type, so the caller gives only a path; for this type a .png file
  // is looked up.
  static constexpr ResourceKind kKind = ResourceKind::Sprite;
  static inline int loads = 0;
  static std::shared_ptr<CountedAsset> LoadFromFile(const fs::path& file) {
    // Counted before the check for bad.png, so failed attempts show up in the count as well.
    ++loads;
    if (file.filename() == "bad.png") return nullptr;
    auto asset = std::make_shared<CountedAsset>();
    asset->file = file;
    return asset;
  }
  fs::path file;
};

// One that wants its resource path too.
struct NamedAsset {
  static constexpr ResourceKind kKind = ResourceKind::Text;
  // The second parameter is what sets this type apart: Load also accepts a loader that takes the
  // resource path, and hands it over without root or extension.
  static std::shared_ptr<NamedAsset> LoadFromFile(const fs::path&, std::string_view path) {
    auto asset = std::make_shared<NamedAsset>();
    asset->path = std::string(path);
    return asset;
  }
  std::string path;
};

TEST_F(ResourcesTest, TypedAssetsAreLoadedOncePerPathUntilTheCacheIsCleared) {
  // The counter is static and would otherwise carry loads over from an earlier run of the test in
  // the same process.
  CountedAsset::loads = 0;
  assets.Write("Atlas/UI/coin.png", "png");
  assets.Write("Atlas/UI/bad.png", "png");
  std::shared_ptr<CountedAsset> coin = Resources::Load<CountedAsset>("Atlas/UI/coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->file, assets.Root() / "Atlas/UI/coin.png");
  EXPECT_EQ(Resources::Load<CountedAsset>("Atlas/UI/coin"), coin);
  EXPECT_EQ(CountedAsset::loads, 1);

  // A file the type could not load is not tried again; a missing one is looked for each time.
  EXPECT_EQ(Resources::Load<CountedAsset>("Atlas/UI/bad"), nullptr);
  EXPECT_EQ(Resources::Load<CountedAsset>("Atlas/UI/bad"), nullptr);
  // One load for the coin and one for the bad file; the second request for the bad file did not
  // reach the loader.
  EXPECT_EQ(CountedAsset::loads, 2);
  EXPECT_EQ(Resources::Load<CountedAsset>("Atlas/UI/later"), nullptr);
  assets.Write("Atlas/UI/later.png", "png");
  EXPECT_NE(Resources::Load<CountedAsset>("Atlas/UI/later"), nullptr);

  Resources::ClearCache();
  std::shared_ptr<CountedAsset> again = Resources::Load<CountedAsset>("Atlas/UI/coin");
  // The old coin is still held here, so the new object cannot have been given its address and the
  // pointers differ only if it was really loaded again.
  EXPECT_NE(again, coin);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesTest, TypedAssetsMayReceiveTheirResourcePath) {
  assets.Write("refdata/shop.txt", "x");
  std::shared_ptr<NamedAsset> shop = Resources::Load<NamedAsset>("refdata/shop");
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->path, "refdata/shop");
}

TEST_F(ResourcesTest, AFolderListsTheNamesOfOneKindSorted) {
  for (const char* file : {"Prefab/Coin.json", "Prefab/key.json", "Prefab/Level/Level_1.json", "Prefab/readme.txt",
                           "Prefab/Sky.mat.json", "Prefab/Main.scene.json", "Prefab/Coin.png"})
    assets.Write(file, "{}");
  // Sky.mat.json and Main.scene.json also end in .json but belong to other kinds, and Level_1 lies
  // in a subfolder, which a listing does not enter.
  EXPECT_EQ(Resources::ListFolder("Prefab", ResourceKind::Template), (std::vector<std::string>{"Coin", "key"}));
  // Text covers both .json and .txt, so templates appear in this list as well.
  EXPECT_EQ(Resources::ListFolder("Prefab", ResourceKind::Text), (std::vector<std::string>{"Coin", "key", "readme"}));
  EXPECT_EQ(Resources::ListFolder("Prefab", ResourceKind::Material), (std::vector<std::string>{"Sky"}));
  EXPECT_EQ(Resources::ListFolder("Prefab/Level", ResourceKind::Template), (std::vector<std::string>{"Level_1"}));
  // The empty path is accepted here and names the root itself, although Find refuses it. The root
  // holds only the Prefab folder, so the list is empty and nothing is logged.
  EXPECT_EQ(Resources::ListFolder("", ResourceKind::Template), (std::vector<std::string>{}));
  EXPECT_EQ(Resources::ListFolder("Nothing", ResourceKind::Template), (std::vector<std::string>{}));
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(Resources::ListFolder("../assets", ResourceKind::Template), (std::vector<std::string>{}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, Refused("../assets")));
}

}  // namespace
