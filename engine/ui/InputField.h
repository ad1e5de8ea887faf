// An editable text: a click focuses it, typed text goes to the focused field,
// Enter (or a press elsewhere) ends the edit. It shows its text through the
// Text child named by textComponent and hides its placeholder when not empty.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

enum class ContentType { Standard, IntegerNumber, DecimalNumber };
ENGINE_UI_ENUM_JSON(ContentType, "Standard", "IntegerNumber", "DecimalNumber")

class InputField : public Component {
 public:
  COMPONENT_TYPE();

  bool interactable = true;
  ContentType contentType = ContentType::Standard;  // number kinds drop other characters as they are typed
  int characterLimit = 0;                           // 0: no limit; counted in characters, not bytes
  std::string textComponent = "Text";               // child path of the Text that shows the text
  std::string placeholder = "Placeholder";          // child path of the graphic shown while empty

  UiEvent<const std::string&> onValueChanged;  // after every change of the text
  UiEvent<const std::string&> onEndEdit;       // when an edit ends (Enter, focus lost)

  const std::string& GetText() const { return m_text; }
  void SetText(std::string_view text);              // calls onValueChanged when the text changes
  void SetTextWithoutNotify(std::string_view text);

  bool IsInteractable() const;  // own flag, active and enabled, and the canvas groups above
  bool IsFocused() const { return focused_; }

  // The event system calls these.
  void Focus();
  void EndEdit();                         // unfocuses and calls onEndEdit
  void TypeText(std::string_view utf8);   // appends what the content type and the limit allow
  void Backspace();                       // removes the last character

  void Awake() override { Refresh(); }
  void OnDisable() override;

 private:
  void Refresh();  // the shown text and the placeholder
  std::string m_text;
  bool focused_ = false;

  friend struct InputFieldFields;
};

}  // namespace engine::ui
