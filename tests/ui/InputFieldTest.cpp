// The digit field: focus on tap, typed digits within the limit, Backspace, and the value
// events; a tap elsewhere or Enter ends the edit.
#include "UiTestSupport.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::UiTest;

namespace {

class InputFieldTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Image& box = ImageAt("LevelId", {0, 0}, {400, 80});
    field = &box.gameObject().AddComponent<InputField>();
    RectTransform& label = Element("Text", {0, 0}, {0, 0}, box.rectTransform());
    label.Stretch();
    text = &label.gameObject().AddComponent<Text>();
    RectTransform& hint = Element("Placeholder", {0, 0}, {0, 0}, box.rectTransform());
    hint.Stretch();
    placeholder = &hint.gameObject().AddComponent<Text>();
    placeholder->SetText("Level id");
    field->textComponent = text;
    field->placeholder = placeholder;
    field->characterLimit = 4;
    field->onValueChanged.AddListener([this](const std::string& v) { changes.push_back(v); });
    field->onEndEdit.AddListener([this](const std::string& v) { ends.push_back(v); });
  }

  InputField* field = nullptr;
  Text* text = nullptr;
  Text* placeholder = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> ends;
};

}  // namespace

TEST_F(InputFieldTest, TypedDigitsGoInOnlyWhileFocused) {
  ui->ProcessText("12");
  EXPECT_EQ(field->text(), "") << "not focused yet";

  Tap(At({0, 0}));
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(ui->IsPointerOverUI(0));
  ui->ProcessText("1a2");
  ui->ProcessText("-");  // a minus sign only in front
  ui->ProcessText("345");
  EXPECT_EQ(field->text(), "1234") << "letters dropped, cut at the limit";
  EXPECT_EQ(text->text(), "1234");
  EXPECT_FALSE(placeholder->enabled());
  ui->ProcessKey(Key::Backspace);
  EXPECT_EQ(field->text(), "123");
  EXPECT_EQ(changes, (std::vector<std::string>{"12", "1234", "123"}));

  ui->ProcessKey(Key::Enter);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"123"}));
  ui->ProcessText("9");
  EXPECT_EQ(field->text(), "123");
}

TEST_F(InputFieldTest, ATapElsewhereEndsTheEditAndEmptyingShowsThePlaceholder) {
  Tap(At({0, 0}));
  ui->ProcessText("-7");
  EXPECT_EQ(field->text(), "-7");
  PaintFrame();
  // Field box, text glyphs, then the caret on top.
  EXPECT_EQ(painter.quads.back().texture, 0u);
  EXPECT_EQ(painter.quads.back().color, field->caretColor);
  Tap(At({0, 500}));
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"-7"}));
  ui->ProcessKey(Key::Backspace);
  EXPECT_EQ(field->text(), "-7") << "backspace without focus does nothing";

  Tap(At({0, 0}));
  ui->ProcessKey(Key::Backspace);
  ui->ProcessKey(Key::Backspace);
  ui->ProcessKey(Key::Backspace);
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(placeholder->enabled());

  // A field that is not interactable takes no focus; setting text from code is filtered too.
  field->EndEdit();
  field->SetInteractable(false);
  Tap(At({0, 0}));
  EXPECT_FALSE(field->isFocused());
  field->SetText("42x17");
  EXPECT_EQ(field->text(), "4217");
}

TEST_F(InputFieldTest, AnEndEditListenerThatMovesTheFocusHasTheLastWord) {
  // Focus moves to a second field from code while the first is being edited; the first's
  // end-of-edit listener sends it elsewhere. One field is focused afterwards, the one the
  // listener chose, and typing goes there.
  Image& box = ImageAt("Count", {0, 300}, {400, 80});
  InputField& second = box.gameObject().AddComponent<InputField>();
  Image& thirdBox = ImageAt("Retry", {0, -300}, {400, 80});
  InputField& third = thirdBox.gameObject().AddComponent<InputField>();
  field->onEndEdit.AddListener([&](const std::string&) { third.ActivateInputField(); });

  Tap(At({0, 0}));
  ASSERT_TRUE(field->isFocused());
  second.ActivateInputField();
  EXPECT_EQ(ui->focusedField(), &third);
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(second.isFocused()) << "no second caret";
  EXPECT_TRUE(third.isFocused());
  ui->ProcessText("5");
  EXPECT_EQ(third.text(), "5");
  EXPECT_EQ(second.text(), "");
}
