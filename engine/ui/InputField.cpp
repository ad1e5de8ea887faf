/*
 * Holds an editable text and keeps its child widgets in step with it. Typing and deleting build a
 * new string and hand it to SetText, which stores it, refreshes the children and then notifies.
 * The content type and character limit are applied only to typed text, not to text set from code
 * or loaded. Focus is kept both here and in the event system, so Focus and EndEdit update the two
 * together.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine::ui {

struct InputFieldFields {
  static FieldInfo TextField() {
    FieldInfo f;
    f.name = "text";
    f.read = [](Component& c, const nlohmann::json& j) {
      // Loading goes through the setter so the children are refreshed, yet no listener is called.
      static_cast<InputField&>(c).SetTextWithoutNotify(j.get<std::string>());
    };
    f.write = [](const Component& c) { return nlohmann::json(static_cast<const InputField&>(c).m_text); };
    return f;
  }
};

REGISTER_COMPONENT(InputField, InputFieldFields::TextField(), Field("interactable", &InputField::interactable),
                   Field("contentType", &InputField::contentType),
                   Field("characterLimit", &InputField::characterLimit),
                   Field("textComponent", &InputField::textComponent),
                   Field("placeholder", &InputField::placeholder));

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

int CountCharacters(std::string_view s) {
  int n = 0;
  for (unsigned char c : s)
    if (!IsContinuation(c)) ++n;
  return n;
}

// Splits UTF-8 text into its characters (a malformed byte counts as one).
template <class Fn>
void ForEachCharacter(std::string_view s, Fn fn) {
  size_t i = 0;
  while (i < s.size()) {
    size_t j = i + 1;
    while (j < s.size() && IsContinuation(static_cast<unsigned char>(s[j]))) ++j;
    fn(s.substr(i, j - i));
    i = j;
  }
}

// The text so far decides for a sign or a point: typing "1-2.5" as a decimal gives "12.5", as an
// integer "125".
bool Accepts(ContentType type, const std::string& text, std::string_view ch) {
  if (type == ContentType::Standard) return ch != "\n" && ch != "\r";
  if (ch.size() != 1) return false;
  char c = ch[0];
  if (c >= '0' && c <= '9') return true;
  if (c == '-') return text.empty();
  if (c == '.') return type == ContentType::DecimalNumber && text.find('.') == std::string::npos;
  return false;
}

}  // namespace

void InputField::SetText(std::string_view text) {
  if (text == m_text) return;
  SetTextWithoutNotify(text);
  onValueChanged.Invoke(m_text);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
  // Backspace passes a view into m_text itself, so a separate string is built before the old one
  // is replaced.
  m_text = std::string(text);
  Refresh();
}

bool InputField::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::EffectOn(GetGameObject()).interactable;
}

void InputField::Focus() {
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  // This also ends the edit of the field focused before.
  EventSystem::Get().SetFocused(this);
}

void InputField::EndEdit() {
  if (!focused_) return;
  // Cleared first because SetFocused calls EndEdit on this field again; that inner call returns at
  // the check above, so onEndEdit runs once.
  focused_ = false;
  if (EventSystem::Get().Focused() == this) EventSystem::Get().SetFocused(nullptr);
  onEndEdit.Invoke(m_text);
}

void InputField::TypeText(std::string_view utf8) {
  std::string next = m_text;
  int count = CountCharacters(next);
  ForEachCharacter(utf8, [&](std::string_view ch) {
    if (characterLimit > 0 && count >= characterLimit) return;
    if (!Accepts(contentType, next, ch)) return;
    next += ch;
    ++count;
  });
  // One call for the whole input, so listeners hear of it once, or not at all if nothing was
  // accepted.
  SetText(next);
}

void InputField::Backspace() {
  if (m_text.empty()) return;
  // Steps back over continuation bytes to the lead byte: "aé" is 3 bytes, end goes from 2 to 1,
  // and "a" remains.
  size_t end = m_text.size() - 1;
  while (end > 0 && IsContinuation(static_cast<unsigned char>(m_text[end]))) --end;
  SetText(std::string_view(m_text).substr(0, end));
}

void InputField::OnDisable() { EndEdit(); }

void InputField::Refresh() {
  Transform* t = GetTransform();
  if (!t) return;
  if (Transform* shown = t->Find(textComponent))
    if (auto* text = shown->GetGameObject()->GetComponent<Text>()) text->SetText(m_text);
  if (Transform* hint = t->Find(placeholder))
    if (auto* graphic = hint->GetGameObject()->GetComponent<Graphic>()) graphic->SetEnabled(m_text.empty());
}

}  // namespace engine::ui
