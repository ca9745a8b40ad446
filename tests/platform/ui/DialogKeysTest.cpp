/*
 * Shows and hides dialogs and sends them keys through the UI system, checking which button is
 * highlighted, which ring is active and which button is pressed. MakeDialog builds a hidden dialog
 * whose buttons write their labels into pressed, and activating its root is what brings it into
 * play. Since all dialogs share that one list, its order also tells which dialog received a key.
 */
#include "UiTest.h"

#include "ui/DialogKeys.h"

namespace {

using namespace platform;

class DialogKeysTest : public testing_support::UiTest {
protected:
    // A dialog of three buttons that record their presses, and a ring under each.
    DialogKeys& MakeDialog(const char* name, SceneObject*& root) {
        root = &engine().CreateObject(name, *canvas);
        // Hidden before the component is added, so a dialog holds no keys until a test shows it.
        root->SetActive(false);
        DialogKeys& keys = root->AddComponent<DialogKeys>();
        for (int i = 0; i < 3; ++i) {
            std::string label = std::string(name) + " " + std::to_string(i);
            Button& button = MakeButton(*root, label.c_str(), {200.0f + 250.0f * i, 300.0f}, {200, 80});
            button.onClick.AddListener([this, label] { pressed.push_back(label); });
            keys.buttons.push_back(button);
            // Rings and buttons share indices: rings[i] marks buttons[i], which the highlight
            // checks rely on.
            keys.rings.push_back(engine().CreateObject("Ring", button.Owner()));
        }
        keys.defaultIndex = 1;
        keys.cancelIndex = 0;
        return keys;
    }
    std::vector<std::string> pressed;
};

TEST_F(DialogKeysTest, TheShownDialogTakesTheKeysMovesItsHighlightAndPresses) {
    SceneObject* root = nullptr;
    DialogKeys& keys = MakeDialog("Dialog", root);
    EXPECT_FALSE(ui->WantsKeys());
    EXPECT_FALSE(ui->PressKey(UiKey::Enter));
    root->SetActive(true);
    EXPECT_TRUE(ui->WantsKeys());
    EXPECT_EQ(keys.Highlighted(), 1);
    EXPECT_TRUE(keys.rings[1]->IsActiveSelf());
    EXPECT_FALSE(keys.rings[0]->IsActiveSelf());

    keys.buttons[2]->SetInteractable(false);
    struct Step {
        UiKey key;
        bool handled;
        int highlighted;
        const char* pressed;  // or none
    };
    // The steps form one sequence, each starting from the highlight the one before left. Button 2
    // is disabled, so Right from 1 is not handled, and Left from 0 does not wrap around. Escape
    // presses cancelIndex, button 0, while the highlight stays on 1.
    const Step steps[] = {
        {UiKey::Right, false, 1, nullptr},  // the button to the right does not take input
        {UiKey::Left, true, 0, nullptr},
        {UiKey::Left, false, 0, nullptr},
        {UiKey::Enter, true, 0, "Dialog 0"},
        {UiKey::Right, true, 1, nullptr},
        {UiKey::Enter, true, 1, "Dialog 1"},
        {UiKey::Escape, true, 1, "Dialog 0"},
        {UiKey::Backspace, false, 1, nullptr},
    };
    for (const Step& step : steps) {
        size_t before = pressed.size();
        EXPECT_EQ(ui->PressKey(step.key), step.handled);
        EXPECT_EQ(keys.Highlighted(), step.highlighted);
        EXPECT_TRUE(keys.rings[static_cast<size_t>(step.highlighted)]->IsActiveSelf());
        // The list must grow by one or not at all, so a key that pressed two buttons would fail
        // here.
        ASSERT_EQ(pressed.size(), before + (step.pressed ? 1 : 0));
        if (step.pressed) {
            EXPECT_EQ(pressed.back(), step.pressed);
        }
    }
}

TEST_F(DialogKeysTest, TheDialogShownLastTakesTheKeysUntilItIsHidden) {
    SceneObject* under = nullptr;
    SceneObject* over = nullptr;
    MakeDialog("Under", under);
    MakeDialog("Over", over);
    under->SetActive(true);
    over->SetActive(true);
    ui->PressKey(UiKey::Enter);
    over->SetActive(false);
    ui->PressKey(UiKey::Enter);
    under->SetActive(false);
    EXPECT_FALSE(ui->WantsKeys());
    EXPECT_EQ(pressed, (std::vector<std::string>{"Over 1", "Under 1"}));
}

} // namespace
