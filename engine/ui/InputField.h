// A text field for numbers: a tap focuses it, typed digits go in up to the character limit,
// Backspace takes the last one out, Enter or a tap elsewhere ends the edit.
#pragma once

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class InputField : public Cloneable<InputField, Selectable> {
 public:
  enum class ContentType {
    IntegerNumber,  // digits, and a minus sign in front
    DecimalDigits,  // digits only
  };

  ContentType contentType = ContentType::IntegerNumber;
  int characterLimit = 0;  // characters; 0 for no limit
  Ref<Text> textComponent;  // shows the text
  Ref<Graphic> placeholder;  // shown while the text is empty
  glm::vec4 caretColor{0.2f, 0.2f, 0.2f, 1.0f};

  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Keeps only what the content type allows, up to the limit; tells onValueChanged.
  void SetText(const std::string& t);
  void SetTextWithoutNotify(const std::string& t);

  bool isFocused() const { return focused_; }
  // Focus from code; the UI system keeps one field focused at a time.
  void ActivateInputField();
  void DeactivateInputField();

  // --- called by the UI system while focused ---
  void AppendText(const std::string& typed);
  void Backspace();
  // Ends the edit: unfocuses and tells onEndEdit.
  void EndEdit();

  void OnPointerClick() override;
  void OnDisable() override;
  void OnCloned(const CloneMap& map) override;
  // Keeps the text component and placeholder showing the current text.
  void Refresh();
  // Draws the caret after the end of the text while focused.
  void PaintCaret(const UiDrawContext& ctx);

 private:
  friend class UiSystem;
  std::string Filter(const std::string& t) const;
  std::string text_;
  bool focused_ = false;
};

}  // namespace engine
