/*
 * Gives screens setters and listener calls that do nothing on a null target, and converts between
 * numbers and text. A setter for one coordinate or colour part carries the remaining parts over
 * from the current value. Both parsers share one template over from_chars, which ignores the
 * process locale, so a decimal point is a dot everywhere.
 */
#include "game/frame/Util.h"

#include <charconv>
#include <system_error>

#include "engine/text/NumberText.h"

namespace game {

void Util::SetPosX(engine::Transform* t, float x) {
  if (!t) return;
  engine::Vec3 p = t->LocalPosition();
  p.x = x;
  t->SetLocalPosition(p);
}

void Util::SetPosY(engine::Transform* t, float y) {
  if (!t) return;
  engine::Vec3 p = t->LocalPosition();
  p.y = y;
  t->SetLocalPosition(p);
}

void Util::SetRotZ(engine::Transform* t, float angle) {
  if (!t) return;
  engine::Vec3 e = t->LocalEulerAngles();
  e.z = angle;
  t->SetLocalEulerAngles(e);
}

void Util::SetScale(engine::Transform* t, float s) {
  if (t) t->SetLocalScale(engine::Vec3(s, s, s));
}

namespace {
// Reports failure as an empty optional, so a caller can tell a parsed 0 from text that is no
// number.
template <class N>
std::optional<N> ParseNumber(std::string_view text) {
  N value{};
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // "+5" is a number too; from_chars refuses the plus sign.
  if (first != last && *first == '+') {
    ++first;
    // With the plus skipped, from_chars would read "+-5" as -5, so a second sign is refused here.
    if (first != last && *first == '-') return std::nullopt;
  }
  auto [end, ec] = std::from_chars(first, last, value);
  // Three ways to fail: ec is set for text without a number and for a value N cannot hold, such as
  // "3000000000" as int; end stops short of last on trailing characters, as in "12px"; and first
  // meets last for "" or a lone "+".
  if (ec != std::errc() || end != last || first == last) return std::nullopt;
  return value;
}
}  // namespace

std::string Util::ToText(int value) { return engine::NumberText(value); }
std::string Util::ToText(long long value) { return engine::NumberText(value); }
std::string Util::ToText(float value) { return engine::NumberText(value); }
std::string Util::ToText(double value) { return engine::NumberText(value); }
std::optional<int> Util::ParseInt(std::string_view text) { return ParseNumber<int>(text); }
std::optional<float> Util::ParseFloat(std::string_view text) { return ParseNumber<float>(text); }

void Util::SetText(engine::ui::Text* text, float value) {
  if (text) text->SetText(ToText(value));
}

void Util::SetText(engine::ui::Text* text, int year, int month, int day) {
  if (text) text->SetText(DateText(year, month, day));
}

void Util::SetAlpha(engine::ui::Graphic* graphic, float a) {
  if (graphic) graphic->color.a = a;
}

void Util::SetRGB(engine::ui::Graphic* graphic, const engine::Color& c) {
  // Keeps the current alpha and ignores c.a, so recolouring does not undo an earlier SetAlpha.
  if (graphic) graphic->color = {c.r, c.g, c.b, graphic->color.a};
}

void Util::SetRGB(engine::ui::Shadow* outline, const engine::Color& c) {
  if (outline) outline->effectColor = {c.r, c.g, c.b, outline->effectColor.a};
}

void Util::AddListener(engine::ui::Button* button, const void* receiver, std::string_view method,
                       std::function<void()> action) {
  // For a null button the action is dropped, not kept for later.
  if (button) button->onClick.AddListener(receiver, method, std::move(action));
}

void Util::RemoveListener(engine::ui::Button* button, const void* receiver, std::string_view method) {
  if (button) button->onClick.RemoveListener(receiver, method);
}

void Util::AddListener(engine::ui::EventTrigger* trigger, engine::ui::EventTriggerType type, const void* receiver,
                       std::string_view method, engine::ui::EventTrigger::PointerEvent::Listener action) {
  if (trigger) trigger->AddListener(type, receiver, method, std::move(action));
}

void Util::RemoveListener(engine::ui::EventTrigger* trigger, engine::ui::EventTriggerType type, const void* receiver,
                          std::string_view method) {
  if (trigger) trigger->RemoveListener(type, receiver, method);
}

std::string Util::DateText(int year, int month, int day) {
  // Without padding these texts do not sort by date: "2024-10-1" comes before "2024-3-5".
  return ToText(year) + "-" + ToText(month) + "-" + ToText(day);
}

}  // namespace game
