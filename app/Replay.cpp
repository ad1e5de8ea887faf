/*
 * Records each attempt at a level as a file of starting state and input events, and plays such a
 * file back to compare the end states. An attempt opens at the end of the first frame in the main
 * state and closes at the next such return, or at Stop. Recording goes from Record through
 * EnterMain, OnInput and Close to WritePending; playback needs Load, then ApplyTo and Play, after
 * which Deliver hands out the events. Both share the frame hooks, header_, events_ and the frame
 * count, with origin_ marking where the attempt began.
 */
#include "app/Replay.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/core/Random.h"
#include "engine/host/Host.h"
#include "engine/log/Log.h"
#include "engine/platform/Screen.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/frame/GameStateMgr.h"
#include "game/boot/RunStateFile.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/progression/CurrencyMgr.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using Row = engine::Store::Row;
using Event = engine::ScriptedInput::Event;

constexpr double FIXED_STEP = 1.0 / 60.0;
// A replay's first line holds the store and the end state: more than a script's line.
constexpr size_t MAX_FILE_BYTES = 64u << 20;

// These words go into the file and ReadRows matches them by spelling, so the two must change
// together.
const char* TypeName(Row::Type type) {
  switch (type) {
    case Row::Type::Int: return "int";
    case Row::Type::Float: return "float";
    default: return "string";
  }
}

// A float as JSON keeps every bit; JSON has no NaN or infinity, so those are words.
nlohmann::json FloatValue(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  return value;
}

// The reverse of FloatValue: takes a number or one of its three words. out is written only when
// the result is true.
bool ReadFloat(const nlohmann::json& j, float& out) {
  if (j.is_number()) {
    out = j.get<float>();
    return true;
  }
  if (!j.is_string()) return false;
  const std::string& word = j.get_ref<const std::string&>();
  if (word == "nan") out = std::nanf("");
  else if (word == "inf") out = INFINITY;
  else if (word == "-inf") out = -INFINITY;
  else return false;
  return true;
}

// Writes each row as a triple of key, type word and value, such as ["coins", "int", 5]. The type
// is spelled out because the JSON value alone would not tell a float row from an int row for
// certain.
nlohmann::json RowsJson(const std::vector<Row>& rows) {
  nlohmann::json out = nlohmann::json::array();
  for (const Row& row : rows) {
    nlohmann::json value = row.type == Row::Type::Int     ? nlohmann::json(row.number)
                           : row.type == Row::Type::Float ? FloatValue(row.real)
                                                          : nlohmann::json(row.text);
    out.push_back({row.key, TypeName(row.type), value});
  }
  return out;
}

// Appends to rows as it goes, so after a false result rows may hold the part read before the bad
// item; Load then throws its whole header away.
bool ReadRows(const nlohmann::json& j, std::vector<Row>& rows) {
  if (!j.is_array()) return false;
  for (const auto& item : j) {
    if (!item.is_array() || item.size() != 3 || !item[0].is_string() || !item[1].is_string()) return false;
    Row row;
    row.key = item[0].get<std::string>();
    const std::string type = item[1].get<std::string>();
    // The type word and the JSON value must agree: an "int" row holding 5.0 is refused, not
    // rounded.
    if (type == "int" && item[2].is_number_integer()) {
      row.type = Row::Type::Int;
      row.number = item[2].get<int>();
    } else if (type == "float" && ReadFloat(item[2], row.real)) {
      row.type = Row::Type::Float;
    } else if (type == "string" && item[2].is_string()) {
      row.type = Row::Type::String;
      row.text = item[2].get<std::string>();
    } else {
      return false;
    }
    rows.push_back(std::move(row));
  }
  return true;
}

// Compares position by position, so the same rows in another order count as different. first gets
// the key at the first mismatch and is left alone when all match. With rows A, B against A alone,
// index 1 has no partner and first becomes "B".
bool SameRows(const std::vector<Row>& a, const std::vector<Row>& b, std::string& first) {
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const Row* x = i < a.size() ? &a[i] : nullptr;
    const Row* y = i < b.size() ? &b[i] : nullptr;
    // NaN never equals itself, so two NaN values are matched by hand; otherwise a store holding
    // one would differ from its own copy.
    const bool same = x && y && x->key == y->key && x->type == y->type && x->number == y->number &&
                      (x->real == y->real || (std::isnan(x->real) && std::isnan(y->real))) && x->text == y->text;
    if (!same) {
      first = x ? x->key : y->key;
      return false;
    }
  }
  return true;
}

// Fills in what the input was; OnInput adds when it came (frame, beforeFrame and t).
Event FromInput(const engine::ui::EventSystem::Input& input) {
  using Kind = engine::ui::EventSystem::Input::Kind;
  Event e;
  e.point = input.point;
  e.pointerId = input.pointerId;
  switch (input.kind) {
    case Kind::Down: e.type = engine::ScriptedInput::Type::Down; break;
    case Kind::Move: e.type = engine::ScriptedInput::Type::Drag; break;
    case Kind::Up: e.type = engine::ScriptedInput::Type::Up; break;
    case Kind::Text:
      e.type = engine::ScriptedInput::Type::Text;
      e.text = input.text;
      break;
    case Kind::Key:
      e.type = engine::ScriptedInput::Type::Key;
      // Escape ends an edit as enter does.
      e.text = input.key == engine::ui::Key::Backspace ? "backspace" : "enter";
      break;
  }
  return e;
}

// Looks for the suffixes WriteAttempt puts in a name. Prune spares the files this finds, so a
// change to the suffixes belongs in both places.
bool Flagged(const std::string& name) {
  return name.find("-warning") != std::string::npos || name.find("-error") != std::string::npos;
}

}  // namespace

Replay& Replay::Get() {
  static Replay replay;
  return replay;
}

// ---------------------------------------------------------------- recording

void Replay::Record(const std::string& dataDir, const engine::Options& options, const GameOptions& game) {
  mode_ = Mode::Recording;
  dataDir_ = dataDir;
  // A headless run has fixed steps whatever the game option says; only a windowed run without
  // --fixed-step has to save its frame times.
  fixedStep_ = options.headless || game.fixedStep;
  overlayAds_ = !options.headless;
  ads_ = game.ads;
  seed_ = options.seed;
  engine::ui::EventSystem::Get().SetInputObserver([this](const engine::ui::EventSystem::Input& input) { OnInput(input); });
  // Counts every warning and error logged while the sink is in place. EnterMain sets the counts
  // back to zero, so a file's figures cover its own attempt.
  sink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view) {
    if (level == engine::LogLevel::Warning) ++warnings_;
    if (level == engine::LogLevel::Error) ++errors_;
  });
  Hook();
}

void Replay::Hook() {
  // Shared by Record and Play. With wasMain_ false, the first frame that ends in the main state
  // counts as an arrival and opens an attempt.
  frame_ = 0;
  wasMain_ = false;
  open_ = false;
  switchSeed_.reset();
  // The switch observer acts at the moment of the state change, while the end-of-frame hook sees
  // only the state a frame finished in. Seeding needs the first, opening an attempt the second.
  game::GameStateMgr::Instance().SetSwitchObserver([this](game::GameState state) { OnSwitch(state); });
  // A hook that is still registered is kept: a second one would raise frame_ twice a frame and
  // shift every recorded or replayed event.
  if (!hook_ || !engine::FrameLoop::Get().HasHook(hook_))
    hook_ = engine::FrameLoop::Get().AddHook(engine::FrameLoop::Phase::EndOfFrame, [this] { OnEndOfFrame(); });
  engine::SetBeforeFrame([this] { OnBeforeFrame(); });
}

void Replay::OnEndOfFrame() {
  ++frame_;
  // A window's own frame times are part of what happened.
  if (mode_ == Mode::Recording && open_ && !fixedStep_) header_.steps.push_back(engine::Time::UnscaledDeltaTime());
  const game::GameState state = game::GameStateMgr::Instance().curState;
  const bool main = state == game::GameState::Main;
  // Runs after the frame's step is saved, so the frame that brings the main screen back still
  // belongs to the attempt it ends, and the frame that opens one adds no step. That keeps the
  // number of steps equal to header_.frames, which Load insists on. wasMain_ limits this to the
  // arrival, not every frame spent there.
  if (main && !wasMain_) EnterMain();
  wasMain_ = main;
  // Only reaching battle makes this an attempt worth a file; EnterMain and Stop drop a recording
  // without it. The level is read now, since it could still differ when the main screen opened.
  if (mode_ == Mode::Recording && open_ && !attempt_ && state == game::GameState::Battle) {
    attempt_ = true;
    header_.level = game::LevelMgr::Instance().Level();
  }
  // EnterMain may have opened the attempt just above, so events of its frame 0 can already go out
  // here. The end is tested after the delivery, so that end-of-frame events of the last frame are
  // not lost.
  if (mode_ != Mode::Playing || !open_ || done_) return;
  Deliver(false);
  if (RelativeFrame() >= header_.frames) done_ = true;
}

// An attempt that ended at a main screen is written here, once the frame that
// brought the screen has run to its end, as a --state file written then shows it.
void Replay::OnBeforeFrame() {
  if (mode_ == Mode::Recording) WritePending();
  // Hands out the events that arrived while the host was pumping its own, at the same point
  // between two frames.
  if (mode_ == Mode::Playing && open_ && !done_) Deliver(true);
}

// Fixes the counts and moves the attempt to pending_. The end state is still missing; WritePending
// collects it. header_ is moved from, so EnterMain must build a new one before the next attempt.
void Replay::Close() {
  header_.frames = RelativeFrame();
  header_.warnings = warnings_;
  header_.errors = errors_;
  pending_.emplace_back(std::move(header_), std::move(events_));
  // A moved-from vector has no promised content, so it is emptied explicitly.
  events_.clear();
  open_ = false;
}

void Replay::WritePending() {
  // Called before every frame while recording, so the game state is collected only when there is
  // something to write.
  if (pending_.empty()) return;
  const nlohmann::json endState = game::RunStateFile::Collect(frame_);
  for (auto& [header, events] : pending_) WriteAttempt(header, events, endState);
  pending_.clear();
}

// An attempt's random source is seeded afresh the moment the game switches to
// the main screen, in recording and playback alike. Seeding later, at the end of
// that frame, would leave the draws the new level's objects make on their first
// frame (the trees' sway) to the stream of whatever the program did before.
void Replay::OnSwitch(game::GameState state) {
  // wasMain_ still tells how the last frame ended, so a switch from main to main starts no new
  // attempt and leaves the random source alone.
  if (state != game::GameState::Main || wasMain_) return;
  if (mode_ == Mode::Playing) {
    if (open_) return;  // the recording ends at this main screen
    switchSeed_ = header_.attemptSeed;
  } else {
    // Drawn from the running source and stored in the header, so playback can start the attempt
    // without repeating the draws made before it.
    switchSeed_ = static_cast<uint32_t>(engine::Random::Engine()());
  }
  engine::Random::Seed(*switchSeed_);
}

// What an attempt starts from beside the store: the random source seeded at the
// switch (or now, if the state was set without one) and no physics time left
// over from the frames before.
void Replay::EnterMain() {
  // Taken and cleared in one step, so that a seed from this switch cannot be mistaken for that of
  // a later attempt.
  const std::optional<uint32_t> seeded = std::exchange(switchSeed_, std::nullopt);
  auto restart = [&seeded](uint32_t seed) {
    // An empty seeded differs from any seed, so a state set without a switch is seeded here. If
    // the switch already used this seed, seeding again would rewind the source and repeat the
    // draws made since.
    if (seeded != seed) engine::Random::Seed(seed);
    engine::FrameLoop::Get().Reset();
  };
  if (mode_ == Mode::Playing) {
    if (open_) return;  // the recording ended here
    open_ = true;
    origin_ = frame_;
    restart(header_.attemptSeed);
    Carry();
    // Sets the game's clock to the recorded reading, so that what depends on the time since start
    // goes on from the same value.
    engine::Time::Restore(header_.clock);
    std::string key;
    // A different store or screen only brings a warning: playback goes on, and Stop reports
    // whether the end state came out the same.
    if (!SameRows(engine::Store::Get().Rows(), header_.rows, key))
      engine::Log::Warning("Replay: the store at the main screen is not the recorded one (first at \"" + key +
                           "\"); the attempt may end otherwise");
    if (engine::Screen::Width() != header_.width || engine::Screen::Height() != header_.height)
      engine::Log::Warning("Replay: the screen is " + std::to_string(engine::Screen::Width()) + "x" +
                           std::to_string(engine::Screen::Height()) + ", recorded on " + std::to_string(header_.width) +
                           "x" + std::to_string(header_.height) + "; the attempt may end otherwise");
    return;
  }
  // Must come before header_ and origin_ are replaced, as Close takes the frame count from the old
  // attempt. A visit that never reached battle is simply overwritten below.
  if (open_ && attempt_) Close();
  header_ = Header{};
  header_.version = VERSION;
  header_.seed = seed_;
  header_.attemptSeed = seeded ? *seeded : static_cast<uint32_t>(engine::Random::Engine()());
  restart(header_.attemptSeed);
  header_.width = engine::Screen::Width();
  header_.height = engine::Screen::Height();
  header_.overlayAds = overlayAds_;
  header_.ads = ads_;
  header_.fixedStep = fixedStep_;
  header_.originFrame = frame_;
  // The store as the attempt finds it; playback compares its own store with these rows.
  header_.rows = engine::Store::Get().Rows();
  header_.angelGoldCache = game::CurrencyMgr::Instance().angelGoldCache;
  header_.demonGoldCache = game::CurrencyMgr::Instance().demonGoldCache;
  header_.nextIsGod = game::PlayerMgr::Instance().run.nextIsGod;
  header_.clock = engine::Time::Read();
  events_.clear();
  // Zeroed after Close has put the old counts in its header.
  warnings_ = 0;
  errors_ = 0;
  origin_ = frame_;
  originTime_ = engine::Time::UnscaledNow();
  open_ = true;
  attempt_ = false;
}

void Replay::OnInput(const engine::ui::EventSystem::Input& input) {
  // Input before the first main screen has no attempt to belong to and is dropped.
  if (mode_ != Mode::Recording || !open_) return;
  Event e = FromInput(input);
  e.frame = RelativeFrame();
  // Tells apart the two moments that share a frame number: while the host pumps events before a
  // frame, and within the frames' own run. Deliver needs it to keep the order.
  e.beforeFrame = engine::PumpingEvents();
  // Kept as a record of the time; Deliver goes by frame and beforeFrame alone.
  e.t = engine::Time::UnscaledNow() - originTime_;
  events_.push_back(std::move(e));
}

void Replay::WriteAttempt(const Header& header, const std::vector<Event>& events, const nlohmann::json& endState) {
  const std::string dir = (fs::path(dataDir_) / DIR_NAME).string();
  std::error_code made, ec;
  // create_directory is true only when it made the directory, so the permissions of an existing
  // one are not touched.
  if (fs::create_directory(dir, made)) fs::permissions(dir, fs::perms::owner_all, made);  // the player's own
  char name[64];
  // Attempt 7 at level 3 with two warnings and no error becomes "000007-level3-warning.jsonl". An
  // error outranks a warning. The six digits make name order match number order, which Prune
  // relies on.
  std::snprintf(name, sizeof name, "%06d-level%d%s.jsonl", NextNumber(dir), header.level,
                header.errors > 0 ? "-error" : header.warnings > 0 ? "-warning" : "");
  // The ordered kind keeps the keys as inserted, so a file opens with its format and version.
  nlohmann::ordered_json head;
  head["replay"] = FORMAT;
  head["version"] = header.version;
  head["seed"] = header.seed;
  head["attemptSeed"] = header.attemptSeed;
  head["size"] = {header.width, header.height};
  head["overlayAds"] = header.overlayAds;
  head["ads"] = header.ads;
  head["fixedStep"] = header.fixedStep;
  head["level"] = header.level;
  head["originFrame"] = header.originFrame;
  head["frames"] = header.frames;
  head["warnings"] = header.warnings;
  head["errors"] = header.errors;
  if (!header.fixedStep) head["steps"] = header.steps;
  head["rows"] = RowsJson(header.rows);
  head["carried"] = {{"goldCache", {header.angelGoldCache, header.demonGoldCache}},
                     {"nextIsGod", header.nextIsGod},
                     {"clock", {header.clock.now, header.clock.unscaledNow, header.clock.frames}}};
  head["endState"] = endState;
  const fs::path path = fs::path(dir) / name;
  // Written under another name and renamed when finished, so a file ending in .jsonl is not one
  // cut off halfway by a killed program. The block closes the stream before the rename.
  const fs::path partial = path.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::trunc | std::ios::binary);
    // An indent of -1 keeps the header on one line, which Load reads with a single getline. The
    // replace handler puts a substitute character for invalid UTF-8 where the default would throw.
    out << head.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    for (const Event& e : events) out << engine::ScriptedInput::EventLine(e) << '\n';
    if (!out) ec = std::make_error_code(std::errc::io_error);
  }
  if (!ec) fs::rename(partial, path, ec);
  if (ec) {
    fs::remove(partial, ec);
    // Once: a data directory that takes no file takes none of the attempts after.
    if (!writeFailed_) engine::Log::Error("Replay: cannot write " + path.string() + "; attempts are not recorded");
    writeFailed_ = true;
    return;
  }
  engine::Log::Info("Replay: level " + std::to_string(header.level) + " recorded in " + path.string());
  Prune(dir);
}

// The numbers go on from the highest in the directory, so names sort by age.
int Replay::NextNumber(const std::string& dir) {
  // A negative number_ means the directory has not been scanned yet; after that the count goes on
  // in memory.
  if (number_ < 0) {
    number_ = 0;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      // Six digits and a dash are required before stoi, so it can neither throw nor overflow. With
      // "000041-level2.jsonl" as the highest, the scan gives 41 and the call returns 42. A
      // leftover .partial file counts too.
      if (name.size() > 7 && std::all_of(name.begin(), name.begin() + 6, [](unsigned char c) { return std::isdigit(c) != 0; }) && name[6] == '-')
        number_ = std::max(number_, std::stoi(name.substr(0, 6)));
    }
  }
  return ++number_;
}

// Keeps the newest KEEP files without a warning or error. Flagged ones are neither removed nor
// counted.
void Replay::Prune(const std::string& dir) const {
  std::vector<std::string> plain;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.ends_with(".jsonl") && !Flagged(name)) plain.push_back(name);
    // Left by a program killed while it wrote one: this one writes a file whole before it prunes.
    std::error_code removed;
    if (name.ends_with(".jsonl.partial")) fs::remove(it->path(), removed);
  }
  if (plain.size() <= static_cast<size_t>(KEEP)) return;
  std::sort(plain.begin(), plain.end());
  // Sorted by name the oldest come first. If KEEP were 20, 23 plain files would lose indexes 0, 1
  // and 2, as 3 + 20 is no longer below 23.
  for (size_t i = 0; i + KEEP < plain.size(); ++i) fs::remove(fs::path(dir) / plain[i], ec);
}

// ---------------------------------------------------------------- playback

bool Replay::Load(const std::string& path, std::string& why) {
  // Reads into locals and sets header_ and events_ only at the very end, so a refused file leaves
  // the object as it was. Every false result comes with a reason in why.
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    why = "cannot read the replay " + path;
    return false;
  }
  // Checked before reading, because the first line is taken into memory whole.
  if (fs::file_size(path, ec) > MAX_FILE_BYTES) {
    why = "the replay " + path + " is larger than 64 MB";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::string line;
  if (!in || !std::getline(in, line)) {
    why = "cannot read the replay " + path;
    return false;
  }
  // With exceptions turned off a broken line yields a discarded value, which is not an object and
  // fails the next test.
  nlohmann::json head = nlohmann::json::parse(line, nullptr, false);
  if (!head.is_object() || !head.contains("replay")) {
    why = path + " is not a replay";
    return false;
  }
  // The type of version is tested here because the get below stands outside the try block and
  // would throw on anything but a string.
  if (head["replay"] != FORMAT || !head.contains("version") || !head["version"].is_string()) {
    why = path + " is a replay of another format, which this version cannot read";
    return false;
  }
  Header h;
  h.version = head["version"].get<std::string>();
  // Comes before the other fields, so a header laid out differently by another version is reported
  // as that and not as damage.
  if (h.version != VERSION) {
    why = path + " was recorded by version " + h.version + " and this is version " + VERSION +
          ": the same input need not play the same here, so it is not played back";
    return false;
  }
  // at and get throw on a missing field or a wrong type, so one handler covers them all.
  try {
    h.seed = head.at("seed").get<uint64_t>();
    h.attemptSeed = head.at("attemptSeed").get<uint32_t>();
    h.width = head.at("size").at(0).get<int>();
    h.height = head.at("size").at(1).get<int>();
    h.overlayAds = head.at("overlayAds").get<bool>();
    h.ads = head.at("ads").get<std::string>();
    h.fixedStep = head.at("fixedStep").get<bool>();
    h.level = head.at("level").get<int>();
    h.originFrame = head.at("originFrame").get<long>();
    h.frames = head.at("frames").get<long>();
    h.warnings = head.at("warnings").get<int>();
    h.errors = head.at("errors").get<int>();
    h.endState = head.at("endState");
    const nlohmann::json& carried = head.at("carried");
    h.angelGoldCache = carried.at("goldCache").at(0).get<int32_t>();
    h.demonGoldCache = carried.at("goldCache").at(1).get<int32_t>();
    h.nextIsGod = carried.at("nextIsGod").get<bool>();
    h.clock = {carried.at("clock").at(0).get<double>(), carried.at("clock").at(1).get<double>(),
               carried.at("clock").at(2).get<long>()};
    if (!ReadRows(head.at("rows"), h.rows)) throw std::runtime_error("rows");
    if (!h.fixedStep) {
      h.steps = head.at("steps").get<std::vector<float>>();
      // Play looks up one step per frame, so a shorter or longer list would not fit the attempt.
      if (static_cast<long>(h.steps.size()) != h.frames) throw std::runtime_error("steps");
    }
  } catch (const std::exception&) {
    why = path + ": the replay's first line is damaged";
    return false;
  }
  if (h.width <= 0 || h.height <= 0 || h.frames < 0 || h.originFrame < 0) {
    why = path + ": the replay's first line is damaged";
    return false;
  }
  std::vector<Event> events;
  for (int number = 2; std::getline(in, line); ++number) {
    if (line.empty()) continue;
    Event e;
    const std::string reason = engine::ScriptedInput::ParseEvent(line, e);
    // A frame equal to h.frames is allowed: input can still arrive at the end of the last frame.
    if (!reason.empty() || e.frame < 0 || e.frame > h.frames) {
      why = path + " line " + std::to_string(number) + ": " + (reason.empty() ? "no frame in the attempt" : reason);
      return false;
    }
    events.push_back(std::move(e));
  }
  header_ = std::move(h);
  events_ = std::move(events);
  next_ = 0;
  done_ = false;
  return true;
}

// Needs a successful Load first, and must run before the window, the random source and the ads are
// set up from these options.
void Replay::ApplyTo(engine::Options& options, GameOptions& game) const {
  options.width = header_.width;
  options.height = header_.height;
  options.seed = header_.seed;
  game.ads = header_.ads;
  // Set for windowed recordings as well; for those Play supplies the recorded frame times.
  game.fixedStep = true;
}

// Before the level is built (the bonus level's figure), and again at its main screen.
void Replay::Carry() const {
  game::CurrencyMgr& currency = game::CurrencyMgr::Instance();
  currency.angelGoldCache = header_.angelGoldCache;
  currency.demonGoldCache = header_.demonGoldCache;
  game::PlayerMgr::Instance().run.nextIsGod = header_.nextIsGod;
}

// Only arms the playback. Nothing is delivered until EnterMain sees the main screen and opens the
// attempt.
void Replay::Play() {
  mode_ = Mode::Playing;
  Carry();
  engine::Log::Info("Replay: level " + std::to_string(header_.level) + ", " + std::to_string(header_.frames) +
                    " frames, " + std::to_string(events_.size()) + " input events");
  Hook();
  // Recorded in a window at its own pace: each frame covers the time it did then.
  if (!header_.fixedStep)
    engine::SetFrameTime([this](float seconds) {
      // While a frame is being timed, RelativeFrame is the number of frames already finished, so
      // the first frame after the main screen takes steps[0]. Before the attempt, after its end or
      // past the list, the host's own time is used.
      const long next = open_ && !done_ ? RelativeFrame() : -1;
      return next >= 0 && next < static_cast<long>(header_.steps.size()) ? header_.steps[next] : seconds;
    });
}

// Hands out the events that are due, in file order, and stops at the first that is not. One with
// frame 12 and beforeFrame set is held back at the end of frame 12 and goes out just before the
// next frame runs. An event of an earlier frame goes out whichever call comes first.
void Replay::Deliver(bool beforeFrame) {
  const long now = RelativeFrame();
  while (next_ < events_.size()) {
    const Event& e = events_[next_];
    if (e.frame > now || (e.frame == now && e.beforeFrame != beforeFrame)) break;
    ++next_;
    engine::ScriptedInput::Deliver(e);
  }
}

// Turns this run's frame count into the recorded run's. If the attempt opened at frame 400 when
// recorded and at frame 30 now, frame 1530 becomes 1530 - 30 + 400 = 1900.
long Replay::OriginalFrames(long frames) const {
  if (mode_ != Mode::Playing || !open_) return frames;
  return frames - origin_ + header_.originFrame;
}

// Names only the first top-level key that differs, with both values in full; an empty result means
// equal.
std::string Replay::Difference(const nlohmann::json& recorded, const nlohmann::json& now) {
  if (recorded == now) return "";
  if (!recorded.is_object() || !now.is_object()) return "recorded " + recorded.dump() + ", now " + now.dump();
  for (const auto& [key, value] : recorded.items()) {
    if (!now.contains(key)) return key + ": recorded " + value.dump() + ", now none";
    if (now[key] != value) return key + ": recorded " + value.dump() + ", now " + now[key].dump();
  }
  // Keys in both were compared above, so this finds those that only the present state has.
  for (const auto& [key, value] : now.items())
    if (!recorded.contains(key)) return key + ": recorded none, now " + value.dump();
  return "";
}

void Replay::Stop() {
  // Set to Off at once, so that input and frames arriving during the shutdown are no longer
  // recorded or played.
  const Mode mode = std::exchange(mode_, Mode::Off);
  if (mode == Mode::Recording) {
    // An attempt cut short by the end of the run is kept if it reached battle. It has to be closed
    // first, as WritePending handles only pending_.
    if (open_ && attempt_) Close();
    WritePending();
  }
  if (mode == Mode::Playing) {
    // The end states are compared only after a full playback; a part of an attempt would differ
    // anyway.
    if (!done_) {
      engine::Log::Warning("Replay: stopped after " + std::to_string(open_ ? RelativeFrame() : 0) + " of " +
                           std::to_string(header_.frames) + " frames");
    } else {
      // The same sum as OriginalFrames, which would now return its argument unchanged because
      // mode_ is already Off.
      const long frames = frame_ - origin_ + header_.originFrame;
      const std::string difference = Difference(header_.endState, game::RunStateFile::Collect(frames));
      if (difference.empty()) engine::Log::Info("Replay: the end state is the recorded one");
      else engine::Log::Warning("Replay: the end state is not the recorded one: " + difference);
    }
  }
  if (mode == Mode::Recording) engine::ui::EventSystem::Get().SetInputObserver({});
  if (sink_) engine::Log::RemoveSink(sink_);
  sink_ = 0;
  if (hook_) engine::FrameLoop::Get().RemoveHook(hook_);
  hook_ = 0;
  // These callbacks hold a pointer to this object and are replaced by empty ones; a Stop without a
  // Record or Play leaves the host's callbacks alone.
  if (mode != Mode::Off) {
    engine::SetBeforeFrame({});
    engine::SetFrameTime({});
  }
  open_ = false;
}

}  // namespace app
