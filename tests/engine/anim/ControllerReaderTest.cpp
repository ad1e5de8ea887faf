// A controller read from its text (key lists read aside from the JSON tree)
// must be the controller the plain JSON reading makes, down to the last bit of
// every key and every line logged on the way.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ControllerReader.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "tests/support/TempAssets.h"

using namespace engine;

namespace {

// Floats in hexadecimal, so that two readings agree only when every bit does.
std::string Hex(float v) {
  // The float widens to double for "%a", which writes it exactly; even "-0x1.fffffep+127" takes 16
  // characters, so 32 leave ample room for the terminator.
  char text[32];
  std::snprintf(text, sizeof text, "%a", v);
  return text;
}

// Takes any type that can be indexed. It cannot check the count, so the caller must pass an n the
// type really has: 3 for a vector, 4 for a quaternion.
template <class V>
void DescribeNumbers(std::ostream& out, const V& v, int n) {
  for (int i = 0; i < n; ++i) out << Hex(v[i]) << ' ';
}

// Writes one line per key in the order the curve holds them, so a reading that sorts keys
// differently shows up as a difference. A curve without keys writes nothing.
template <class V>
void DescribeKeys(std::ostream& out, const char* channel, const ClipCurve<V>& curve, int n) {
  for (const auto& [time, v] : curve.keys) {
    out << "  " << channel << ' ' << Hex(time) << ' ';
    DescribeNumbers(out, v, n);
    out << '\n';
  }
}

// Prints the fields of every clip kind whatever kind this one is, so a field that one reading
// fills and the other leaves at its default is caught too.
void DescribeClip(std::ostream& out, const AnimationClip& clip) {
  out << "clip " << static_cast<int>(clip.kind) << ' ' << Hex(clip.length) << ' ' << clip.loop << ' '
      << Hex(clip.amplitude) << ' ';
  DescribeNumbers(out, clip.axis, 3);
  // The bars keep empty names apart: a bone stored as leftLeg in one reading and rightLeg in the
  // other gives different text.
  out << clip.bone << '|' << clip.leftLeg << '|' << clip.rightLeg << '|' << clip.leftArm << '|' << clip.rightArm << '\n';
  // Tracks are written in the order the clip holds them, so the order of bones is part of the
  // comparison; the key index test at the end relies on this.
  for (const ClipTrack& t : clip.Tracks()) {
    out << " track " << t.bone << '\n';
    DescribeKeys(out, "p", t.position, 3);
    DescribeKeys(out, "r", t.rotation, 4);  // x, y, z, w
    DescribeKeys(out, "s", t.scale, 3);
  }
}

// Everything a controller holds, and the lines logged while it was read.
std::string Describe(const std::shared_ptr<AnimatorController>& c, const LogCapture& log) {
  std::ostringstream out;
  // The log is written before any clip is asked for its tracks, so these are the lines logged
  // while the controller was read. Tests that expect a log line look for it at the start of the
  // text.
  for (const LogCapture::Line& line : log.Lines()) out << "log " << line.text << '\n';
  // A refused controller still keeps its log lines, so two failures agree only if they also gave
  // the same reasons.
  if (!c) return out.str() + "null\n";
  out << "default " << c->DefaultState() << '\n';
  for (const AnimatorParameter& p : c->Parameters())
    out << "param " << p.name << ' ' << static_cast<int>(p.type) << ' ' << Hex(p.defaultValue) << '\n';
  for (const AnimatorState& s : c->States()) {
    // The index is printed beside the name so that the lookup of the parameter is compared as well
    // as the text it came from.
    out << "state " << s.name << ' ' << Hex(s.speed) << ' ' << s.speedParameter << ' ' << s.speedParameterIndex << '\n';
    DescribeClip(out, s.clip);
  }
  for (const AnimatorTransition& t : c->Transitions()) {
    // States are printed as the transition stores them, and the conditions below by parameter
    // index, so both readings must resolve names to the same places.
    out << "transition " << t.fromState << ' ' << t.toState << ' ' << t.hasExitTime << ' ' << Hex(t.exitTime) << ' '
        << t.canTransitionToSelf << '\n';
    for (const AnimatorCondition& k : t.conditions)
      out << " if " << k.parameterIndex << ' ' << static_cast<int>(k.mode) << ' ' << Hex(k.threshold) << '\n';
  }
  return out.str();
}

// The capture has to exist before FromText runs. Describe gets it by reference and is entered only
// once its first argument is complete, so it sees all that the reading logged.
std::string ReadFast(const std::string& text) {
  LogCapture log;
  return Describe(AnimatorController::FromText(text, "Anim/Case"), log);
}

std::string ReadPlain(const std::string& text) {
  LogCapture log;
  // The last argument turns exceptions off: text that does not parse comes back as a discarded
  // value, which the next line tests, instead of throwing out of the test.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) return ReadFast(text);  // both sides say "not valid JSON"
  return Describe(AnimatorController::FromJson(j, "Anim/Case"), log);
}

// A state "S" whose clip has the given key list, beside a state without keys.
std::string WithKeys(const std::string& keys, const std::string& clipExtra = "") {
  // Both arguments go in as raw JSON, so a case may close the list and add members after it, or
  // pass a second "kind" that overrides the first. "S" is state 1, behind "Rest"; Indexed::Index
  // and the last test count on that position.
  return R"({"parameters": [{"name": "Go", "type": "trigger"}], "states": [{"name": "Rest"},
    {"name": "S", "clip": {"kind": "keys", "length": 2)" + clipExtra + R"(, "keys": )" + keys + R"(}}],
    "transitions": [{"to": "S", "conditions": [{"parameter": "Go"}]}]})";
}

// How the quick reading takes a case's key list (of the state the list is on).
enum class Taken {
  PLAIN,  // not at all: the whole text goes to nlohmann's parser
  NONE,   // the text is read, but holds no list to read aside
  NOW,    // read aside at once (a shape the skim leaves out)
  LATER,  // skimmed, read when the clip first plays
};

// The state that holds the list: "S" in WithKeys, else the first with keys.
Taken HowTaken(const std::string& text) {
  // Asks the reader itself, without building a controller, so a case can tell by which route its
  // keys came and not only that the result was right.
  detail::ControllerText read;
  if (!detail::ReadControllerText(Resources::ShareText(std::string(text)), read)) return Taken::PLAIN;
  // The first state that has keys decides. In WithKeys text "Rest" has none, so the loop goes on
  // to "S". Keys that still hold their text are waiting to be read; keys without it were read
  // already.
  for (size_t state = 0; state < read.hasKeys.size(); ++state)
    if (const ClipKeys* keys = read.KeysOf(state)) return keys->text ? Taken::LATER : Taken::NOW;
  return Taken::NONE;
}

// The name is printed when a check fails, text is a whole controller, and taken is the route its
// key list must go.
struct Case {
  const char* name;
  std::string text;
  Taken taken;
};

// The route is stated for each case because the results alone would also agree if every list fell
// back to the plain parser. Small differences in the text decide it: the time 1e-1 is valid but
// read at once, while 01 sends everything to the plain parser. 1000000000000000000 has 19 digits
// and fits 64 bits; 99999999999999999999 has 20 and does not.
const Case CASES[] = {
    {"integer, negative and fractional numbers, times out of order",
     WithKeys(R"([{"time": 1, "bone": "A", "position": [1, -2, 0.25]}, {"time": 0.5, "bone": "A", "position": [0, 0, 0]},
                  {"time": 0, "bone": "B/C", "rotation": [-3, 4, 1.7634], "scale": [2, 2, 2]}])"), Taken::LATER},
    {"a key without a bone moves the animator's own object", WithKeys(R"([{"time": 0, "position": [0, 1, 0]}])"), Taken::LATER},
    {"four numbers are a quaternion, two are Euler angles with the third 0",
     WithKeys(R"([{"time": 0, "bone": "A", "rotation": [0, 0.7071, 0, 0.7071]}, {"time": 1, "bone": "A", "rotation": [10, 20]}])"), Taken::LATER},
    {"five numbers are Euler angles of the first three, short vectors end in 0",
     WithKeys(R"([{"time": 0, "bone": "A", "rotation": [1, 2, 3, 4, 5], "position": [1], "scale": []}])"), Taken::LATER},
    {"an empty key list", WithKeys("[]"), Taken::LATER},
    {"a key without a time drops the state", WithKeys(R"([{"time": 0, "bone": "A"}, {"bone": "B"}])"), Taken::PLAIN},
    {"a time that is no number drops the state", WithKeys(R"([{"time": "0", "bone": "A"}])"), Taken::PLAIN},
    {"a bone that is no text drops the state", WithKeys(R"([{"time": 0, "bone": 3}])"), Taken::PLAIN},
    {"a member a key does not know is ignored", WithKeys(R"([{"time": 0, "bone": "A", "ease": "in", "position": [1, 1, 1]}])"), Taken::PLAIN},
    {"a member written twice counts once, the last", WithKeys(R"([{"time": 0, "time": 1, "bone": "A", "position": [1, 1, 1]}])"), Taken::PLAIN},
    {"a vector holding something else than numbers", WithKeys(R"([{"time": 0, "bone": "A", "position": [1, null, [2]]}])"), Taken::PLAIN},
    {"a vector that is no list", WithKeys(R"([{"time": 0, "bone": "A", "position": 1, "scale": {"x": 1}}])"), Taken::PLAIN},
    {"a key that is no object", WithKeys(R"([{"time": 0, "bone": "A"}, 7])"), Taken::PLAIN},
    {"keys that are no list", WithKeys(R"({"time": 0})"), Taken::NONE},
    {"keys on a clip of another kind are not read", WithKeys(R"([{"time": 0, "bone": "A"}])", R"(, "kind": "walk")"), Taken::LATER},
    {"a clip's keys written twice", WithKeys(R"([{"time": 0, "bone": "A"}], "keys": [{"time": 0, "bone": "B"}])"), Taken::PLAIN},
    {"keys before a second clip without any",
     R"({"states": [{"name": "S", "clip": {"kind": "keys", "keys": [{"time": 0, "bone": "A"}]}, "clip": {"kind": "keys"}}]})", Taken::PLAIN},
    {"states written twice",
     R"({"states": [{"name": "S", "clip": {"kind": "keys", "keys": [{"time": 0, "bone": "A"}]}}],
         "states": [{"name": "T"}, {"name": "S", "clip": {"kind": "keys", "keys": [{"time": 0, "bone": "B"}]}}]})", Taken::PLAIN},
    {"a key list elsewhere in the document stays JSON",
     R"({"keys": [{"time": 0}], "states": [{"name": "S", "keys": [1], "clip": {"kind": "keys", "keys": [{"time": 0, "bone": "A"}]}}]})", Taken::LATER},
    {"exponents, negative zero and every kind of white space",
     WithKeys("[\t{\"time\":1e-1,\r\n\"bone\" : \"A\", \"position\": [1E2, -0, -0.0, 0.5e+1]} ]"), Taken::NOW},
    {"a number JSON does not allow: a leading zero", WithKeys(R"([{"time": 01, "bone": "A"}])"), Taken::PLAIN},
    {"a number JSON does not allow: no digit after the point", WithKeys(R"([{"time": 1., "bone": "A"}])"), Taken::PLAIN},
    {"a number JSON does not allow: a plus sign", WithKeys(R"([{"time": +1, "bone": "A"}])"), Taken::PLAIN},
    {"an integer beyond 64 bits", WithKeys(R"([{"time": 0, "bone": "A", "position": [99999999999999999999]}])"), Taken::PLAIN},
    {"an integer of 19 digits is read at once",
     WithKeys(R"([{"time": 0, "bone": "A", "position": [1000000000000000000, -1000000000000000000]}])"), Taken::NOW},
    {"a number beyond a double", WithKeys(R"([{"time": 1e400, "bone": "A"}])"), Taken::PLAIN},
    {"a bone written with an escape", WithKeys(R"([{"time": 0, "bone": "A\/B"}])"), Taken::PLAIN},
    {"a bone that is not plain ASCII", WithKeys("[{\"time\": 0, \"bone\": \"Bip\xc3\xa9\"}]"), Taken::PLAIN},
    {"a bone that is not UTF-8", WithKeys("[{\"time\": 0, \"bone\": \"Bip\xff\"}]"), Taken::PLAIN},
    {"text that is no JSON", WithKeys(R"([{"time": 0, "bone": "A"})"), Taken::PLAIN},
};

TEST(ControllerReaderTest, EveryCaseReadsAsThePlainJsonReadingDoes) {
  for (const Case& c : CASES) {
    // Both checks are EXPECT, so one failing case does not hide the ones after it.
    EXPECT_EQ(HowTaken(c.text), c.taken) << c.name;
    EXPECT_EQ(ReadFast(c.text), ReadPlain(c.text)) << c.name;
  }
}

// Looks at the end of the whole path, since extension() would give only ".json" for an index and a
// controller alike.
bool IsKeyIndex(const std::filesystem::path& file) { return file.string().ends_with(".keys.json"); }

// A controller loaded from its file, with its key index when one lies beside it.
std::string ReadFile(const std::filesystem::path& file) {
  LogCapture log;
  return Describe(AnimatorController::LoadFromFile(file, "Anim/Case"), log);
}

TEST(ControllerReaderTest, EveryControllerOfTheGameReadsAsThePlainJsonReadingDoes) {
  int controllers = 0, indexed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Resources::Root() / "Anim")) {
    // An index lies in the same folder as its controller but is not one itself, so it is passed
    // over here and reached through its controller below.
    if (IsKeyIndex(entry.path())) continue;
    std::optional<std::string> text = Resources::ReadFile(entry.path());
    // Must be an ASSERT, as the text is dereferenced from here on.
    ASSERT_TRUE(text) << entry.path();
    const Taken taken = HowTaken(*text);
    // NONE is fine for a controller without key lists. PLAIN or NOW would mean that its keys are
    // parsed in full on loading.
    EXPECT_TRUE(taken == Taken::LATER || taken == Taken::NONE) << entry.path() << " keys are not left for its clips to read";
    std::string fast = ReadFast(*text);
    EXPECT_EQ(fast, ReadPlain(*text)) << entry.path();
    EXPECT_EQ(fast.find("log "), std::string::npos) << entry.path() << " logs while it is read";
    // Through its key index, which must fit it (a stale one would be said in the log).
    std::filesystem::path index = entry.path();
    // Only the last extension is exchanged: Player.json becomes Player.keys.json.
    index.replace_extension(".keys.json");
    if (std::filesystem::exists(index)) {
      // The text to match has no log lines, so an index that is turned down fails here by its
      // message, and one that lists the bones in another order fails by the order of tracks.
      EXPECT_EQ(ReadFile(entry.path()), fast) << entry.path() << " read through " << index;
      ++indexed;
    }
    ++controllers;
  }
  // Without these counts an empty folder, or one without indexes, would pass with nothing
  // compared.
  EXPECT_GT(controllers, 0);
  EXPECT_TRUE(std::filesystem::exists(Resources::Root() / "Anim/Player.keys.json")) << "the runner's keys are not indexed";
  EXPECT_GT(indexed, 0);
}

// A controller of two key lists and the index its tool would write for it.
struct Indexed {
  // The three members are initialised in the order they are declared, and each search needs the
  // one before it, so they must stay in this order.
  std::string text = WithKeys(R"([{"time": 0, "bone": "A", "position": [1, 2, 3]},
      {"time": 1, "bone": "B", "rotation": [0, 90, 0]}, {"time": 2, "bone": "A", "position": [4, 5, 6]}])");
  // The first "keys" in the text is the value of the clip's "kind". The next "[{" after it is
  // still the start of the key list, and starting there skips the "[{" of the parameters and
  // states.
  size_t from = text.find("[{", text.find("\"keys\""));
  // One past the closing bracket, so the list is the half-open range from..to. Inside it the
  // vectors end in "]}", and "}]" first occurs at its very end.
  size_t to = text.find("}]", from) + 2;

  // By default the index fits the text. bones is the list of names, order the clip's picks from it
  // by position; an empty hash asks for the true one, any other is written as given.
  std::string Index(const std::string& bones = R"(["A", "B"])", const std::string& order = "[0, 1]",
                    std::string hash = {}) const {
    if (hash.empty()) {
      // Sixteen digits, padded with leading zeros, and the terminator.
      char hex[17];
      std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(detail::TextHash(text)));
      hash = hex;
    }
    return R"({"format": 1, "bytes": )" + std::to_string(text.size()) + R"(, "hash": ")" + hash +
           R"(", "bones": )" + bones + R"(, "clips": [{"state": 1, "from": )" + std::to_string(from) +
           R"(, "to": )" + std::to_string(to) + R"(, "bones": )" + order + "}]}";
  }
};

TEST(ControllerReaderTest, AKeyIndexThatDoesNotFitItsFileIsSaidAndLeftAside) {
  const Indexed c;
  const std::string plain = ReadPlain(c.text);
  // Changes the first match only. Ending the replacement in a digit puts it before the number that
  // follows, so a "from" of 200 would become 1200. A pattern that is not found leaves the index
  // fitting, and its case then fails for want of the log line.
  auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  struct Case {
    const char* name;
    std::string index;
    const char* why;
  };
  // Each why is the middle of the logged sentence, put together in the loop below.
  const Case cases[] = {
      {"a hash of other bytes", c.Index(R"(["A", "B"])", "[0, 1]", "0123456789abcdef"),
       "was written for another version of the file"},
      {"another size", replaced(c.Index(), R"("bytes": )", R"("bytes": 1)"), "was written for another version of the file"},
      {"another format", replaced(c.Index(), R"("format": 1)", R"("format": 2)"), "is not of format 1"},
      {"a list that starts elsewhere", replaced(c.Index(), R"("from": )", R"("from": 1)"),
       "has a clip out of the file's bounds"},
      {"a list that ends past the file", replaced(c.Index(), R"("to": )", R"("to": 9)"),
       "has a clip out of the file's bounds"},
      {"a bone it does not list", c.Index(R"(["A", "B"])", "[0, 2]"), "names a bone it does not list"},
      {"a second clip out of the bounds", replaced(c.Index(), "}]}", R"(}, {"state": 1, "from": 0, "to": 1, "bones": []}]})"),
       "has a clip out of the file's bounds"},
      {"no clips", replaced(c.Index(), R"("clips")", R"("clip")"), "has no bones or clips"},
      {"not JSON", "{\"format\": 1", "is not a JSON object"},
  };
  for (const Case& k : cases) {
    ::test::TempAssets assets;
    const auto file = assets.Write("Anim/Case.json", c.text);
    assets.Write("Anim/Case.keys.json", k.index);
    // The log line comes first, then exactly what the plain reading gives: a refused index must
    // not change the controller.
    EXPECT_EQ(ReadFile(file), "log AnimatorController Anim/Case: its key index Case.keys.json " + std::string(k.why) +
                                  "; its key lists are read in full\n" + plain)
        << k.name;
  }
  // The same clip placed twice, within the bounds.
  std::string twice = c.Index();
  // Turns the final "}]}" into "}, {...}]}", where the braces are a copy of the only clip entry;
  // the + 1 takes in its closing brace. The copy is cut out before replace changes the string.
  twice.replace(twice.rfind("}]}"), 3, "}, " + twice.substr(twice.find(R"({"state")"), twice.rfind("}]}") -
                                                                                         twice.find(R"({"state")") + 1) + "]}");
  std::string why;
  // Asked directly, so why is the bare reason without the sentence the loader logs around it.
  EXPECT_FALSE(detail::ReadKeyIndex(twice, c.text, why));
  EXPECT_EQ(why, "places one clip twice");
}

TEST(ControllerReaderTest, AFittingKeyIndexGivesTheBonesAndAWrongOneHoldsTheClipStill) {
  const Indexed c;
  ::test::TempAssets assets;
  const auto file = assets.Write("Anim/Case.json", c.text);
  // The index's bones are the clip's, in the index's order (bound so, and played so).
  assets.Write("Anim/Case.keys.json", c.Index(R"(["B", "A"])", "[0, 1]"));
  std::string plain = ReadPlain(c.text);
  // Each search takes a whole track line as DescribeClip writes it. "S" is the last state, so its
  // tracks run up to the first transition.
  const size_t a = plain.find(" track A\n"), b = plain.find(" track B\n"), end = plain.find("transition");
  ASSERT_TRUE(a < b && b < end);
  // Everything before A, then B's block, then A's, then the rest: the plain reading with only the
  // two tracks exchanged.
  const std::string swapped = plain.substr(0, a) + plain.substr(b, end - b) + plain.substr(a, b - a) + plain.substr(end);
  EXPECT_EQ(ReadFile(file), swapped);
  // An index that fits the bytes but not the list (a tool's mistake): said, and nothing moves.
  assets.Write("Anim/Case.keys.json", c.Index(R"(["A"])", "[0]"));
  // Captured here and not through ReadFile, because the line is looked for after the clip has been
  // asked for its tracks.
  LogCapture log;
  auto controller = AnimatorController::LoadFromFile(file, "Anim/Case");
  ASSERT_TRUE(controller);
  // A reference into the controller, which must stay alive while the clip is used.
  const AnimationClip& clip = controller->States()[1].clip;
  EXPECT_EQ(clip.BonePaths(), std::vector<std::string>{"A"});
  // Must hold before the first track is indexed below.
  ASSERT_EQ(clip.Tracks().size(), 1u);
  // The list does have position keys for A, at times 0 and 2. None may be kept once the list turns
  // out to move B as well, which the index leaves out.
  EXPECT_TRUE(clip.Tracks()[0].position.Empty());
  EXPECT_TRUE(log.Contains("AnimationClip: a key list does not read as its controller's key index says; the clip holds still"));
}

}  // namespace
