// Digit entry, focus and edit events of input fields.
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Keeps a field's text to digits, with a leading minus for integers, and its display in step with
// it. New text goes through Filter and then Refresh; SetText, which typing and Backspace use, also
// raises onValueChanged. Focus is asked for through the UI system, and giving it up ends the edit.
std::string InputField::Filter(const std::string& t) const {
  std::string out;
  for (char c : t) {
    // Counts kept characters only: with a limit of 3, "12a34" gives "123".
    if (characterLimit > 0 && static_cast<int>(out.size()) >= characterLimit) break;
    bool digit = c >= '0' && c <= '9';
    // Tests the kept text, not the input position: "a-5" gives "-5", while "5-3" gives "53".
    bool minus = c == '-' && out.empty() && contentType == ContentType::IntegerNumber;
    if (digit || minus) out.push_back(c);
  }
  return out;
}

void InputField::SetTextWithoutNotify(const std::string& t) {
  text_ = Filter(t);
  Refresh();
}

void InputField::SetText(const std::string& t) {
  std::string before = text_;
  SetTextWithoutNotify(t);
  // Compared after filtering, so a typed letter raises no event.
  if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::AppendText(const std::string& typed) {
  if (!focused_) return;
  SetText(text_ + typed);
}

void InputField::Backspace() {
  if (!focused_ || text_.empty()) return;
  SetText(text_.substr(0, text_.size() - 1));
}

void InputField::ActivateInputField() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  engine().System<UiSystem>().SetFocus(this);
}

void InputField::DeactivateInputField() { EndEdit(); }

void InputField::EndEdit() {
  if (!focused_) return;
  // While the UI system names this field as focused, the focus is dropped there; the lines below
  // serve when the system is gone or names another field.
  if (UiSystem* ui = engine().GetSystem<UiSystem>(); ui && ui->focusedField() == this) {
    ui->SetFocus(nullptr);  // tells onEndEdit
    return;
  }
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick() { ActivateInputField(); }

void InputField::OnDisable() {
  Selectable::OnDisable();
  EndEdit();
}

void InputField::OnCloned(const CloneMap& map) {
  Selectable::OnCloned(map);
  textComponent = map.Remap(textComponent);
  placeholder = map.Remap(placeholder);
  // With the flag kept, the copy would accept typed text without having been given the focus.
  focused_ = false;
}

void InputField::Refresh() {
  if (Text* t = textComponent.get()) t->SetText(text_);
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::PaintCaret(const UiDrawContext& ctx) {
  Text* t = textComponent.get();
  if (!focused_ || !t || !t->rectTransform() || !ctx.painter) return;
  const TextLayout& l = t->layout();
  glm::vec2 at{0.0f};
  float height = l.ascent();
  if (!l.lines().empty()) {
    const TextLayout::Line& line = l.lines().back();
    at = {line.x + line.width, line.baseline};
  }
  RectTransform* rt = t->rectTransform();
  UiDrawContext c = ctx;
  // The layout is in the text's own space, so the text's matrix replaces the field's.
  c.toScreen = rt->localToScreen();
  float w = std::max(2.0f, t->fontSize() * 0.06f);
  // The descent is negative: with an ascent of 32 and a descent of -8 the caret starts 8 below the
  // baseline and is 40 tall.
  Rect caret{at.x, at.y + (ctx.font ? ctx.font->Descent(t->fontSize()) : 0.0f), w,
             height - (ctx.font ? ctx.font->Descent(t->fontSize()) : 0.0f)};
  glm::vec4 col = caretColor;
  col.w *= ctx.alpha;
  Graphic::DrawRect(c, caret, glm::vec4(0, 0, 1, 1), TextureHandle{}, col);
}

}  // namespace engine
