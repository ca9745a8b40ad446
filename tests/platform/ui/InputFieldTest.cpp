/*
 * Drives a text field with clicks, typed text and editing keys, checking its text, caret, focus
 * and notices. The fixture's field writes its change and end notices into the journal that the
 * button beside it also writes to, so one list shows their order. Lengths and caret positions
 * count code points rather than bytes.
 */
#include "UiTest.h"

#include "ui/InputField.h"
#include "ui/Text.h"

namespace {

using namespace platform;

class InputFieldTest : public testing_support::UiTest {
protected:
    InputFieldTest() {
        SceneObject& object = Box(*canvas, "Field", {640, 360}, {300, 50});
        object.AddComponent<Image>();
        SceneObject& label = Box(object, "Text", {640, 360}, {280, 40});
        SceneObject& hint = Box(object, "Placeholder", {640, 360}, {280, 40});
        field = &object.AddComponent<InputField>();
        field->textComponent = &label.AddComponent<Text>();
        field->placeholder = &hint.AddComponent<Text>("Your name");
        // The limit holds for typing and for SetText alike.
        field->characterLimit = 5;
        field->onValueChanged.AddListener([this](const std::string& text) { journal.push_back("changed " + text); });
        field->onEndEdit.AddListener([this](const std::string& text) { journal.push_back("ended " + text); });
        MakeButton(*canvas, "Elsewhere", {100, 100}, {50, 50});
    }
    InputField* field;
};

TEST_F(InputFieldTest, AClickFocusesTypingEditsAndAClickElsewhereEnds) {
    ui->TypeText("ignored");  // nothing has focus yet
    EXPECT_TRUE(journal.empty());
    Click({640, 360});
    ASSERT_TRUE(field->IsFocused());
    EXPECT_TRUE(ui->WantsTextInput());
    ui->TypeText("Zo\xC3\xAB");  // three code points, four bytes
    ui->TypeText("\tbe\nlla");    // control characters are dropped, the rest is cut to the limit
    // The literal is split because a hex escape takes as many hex digits as follow, and b and e
    // are hex digits. Five code points remain: the three typed first, then b and e.
    EXPECT_EQ(field->GetText(), "Zo\xC3\xAB" "be");
    EXPECT_EQ(field->textComponent->GetText(), field->GetText());
    EXPECT_FALSE(field->placeholder->IsEnabled());

    struct Step {
        UiKey key;
        const char* text;
        size_t caret;
    } steps[] = {
        {UiKey::Backspace, "Zo\xC3\xAB" "b", 4}, {UiKey::Home, "Zo\xC3\xAB" "b", 0}, {UiKey::Delete, "o\xC3\xAB" "b", 0},
        {UiKey::Right, "o\xC3\xAB" "b", 1},      {UiKey::Right, "o\xC3\xAB" "b", 2}, {UiKey::Backspace, "ob", 1},
        {UiKey::Left, "ob", 0},                  {UiKey::Left, "ob", 0},             {UiKey::End, "ob", 2},
    };
    // The caret starts at 5, behind the last character. After Home and Delete, two steps right put
    // it behind the two-byte character, and one Backspace removes both bytes and leaves the caret
    // at 1.
    for (const Step& step : steps) {
        ui->PressKey(step.key);
        EXPECT_EQ(field->GetText(), step.text);
        EXPECT_EQ(field->CaretIndex(), step.caret);
    }
    // Drops the notices from typing, so the comparison below shows that the edit ends before the
    // other button's click is reported.
    journal.clear();
    Click({100, 100});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(journal, (std::vector<std::string>{"ended ob", "Elsewhere clicked"}));
}

TEST_F(InputFieldTest, EnterEndsTheEditAndSetTextRespectsTheLimit) {
    // Nine letters are cut to five, and the notice carries the cut text.
    field->SetText("Alexandra");
    EXPECT_EQ(field->GetText(), "Alexa");
    EXPECT_EQ(journal, (std::vector<std::string>{"changed Alexa"}));
    field->SetText("Alexa");  // no change, no notice
    EXPECT_EQ(journal.size(), 1u);
    Click({640, 360});
    ui->TypeText("!");  // full
    // The refused "!" changed nothing, so the end notice directly follows the one from SetText.
    ui->PressKey(UiKey::Enter);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(journal, (std::vector<std::string>{"changed Alexa", "ended Alexa"}));
    field->SetText("");
    EXPECT_TRUE(field->placeholder->IsEnabled());

    // A field that is not interactable takes no focus.
    field->SetInteractable(false);
    Click({640, 360});
    EXPECT_FALSE(field->IsFocused());
}

} // namespace
