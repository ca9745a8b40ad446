#pragma once

#include "ui/Control.h"
#include "ui/UiEvent.h"

#include <string>

namespace platform {

class Text;

// Keys an input field understands besides typed text.
enum class UiKey { Backspace, Delete, Left, Right, Home, End, Enter, Escape };

// A line of text the player types: a click focuses it (caret at the end), typed text goes in at the
// caret, Backspace/Delete/arrows/Home/End edit, Enter or a click elsewhere ends the edit. At most
// `characterLimit` code points (0: no limit). `textComponent` shows the text, `placeholder` shows
// while it is empty. The change handlers hear every change; the end-edit handlers hear the end.
class InputField final : public Control {
    PLATFORM_COMPONENT(InputField)
public:
    InputField() = default;
    InputField(const InputField& other);

    Ref<Text> textComponent;
    Ref<Text> placeholder;
    int characterLimit = 0;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& GetText() const { return m_Text; }
    // Replaces the text (cut to the limit), caret at the end; calls the change handlers on a change.
    void SetText(std::string text);
    bool IsFocused() const { return m_Focused; }
    // Code points before the caret.
    size_t CaretIndex() const { return m_Caret; }

    // Editing, as the keyboard does it; only while focused.
    void Insert(const std::string& utf8);
    void Press(UiKey key);

    void VisitRefs(RefVisitor& visit) override;
    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnEnable() override { Refresh(); }
    void OnPointerDown(UISystem& ui, glm::vec2 position) override;

private:
    friend class UISystem;
    void Changed();
    void Refresh();
    void SetFocused(bool focused);

    std::string m_Text;
    size_t m_Caret = 0;
    bool m_Focused = false;
};

} // namespace platform
