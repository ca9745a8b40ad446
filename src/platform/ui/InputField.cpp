/*
 * Edits one line of UTF-8 text and keeps the visible texts in step with it. The caret counts code
 * points, so each edit converts it to byte offsets first. Typing, deleting and SetText all end in
 * Changed, which updates the display before calling the handlers, so a handler finds both already
 * up to date. Insert and Press work only while the field is focused.
 */
#include "ui/InputField.h"

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "ui/Font.h"
#include "ui/Text.h"
#include "ui/UISystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace platform {

namespace {
// Cuts UTF-8 text to at most `limit` code points (0: no limit).
std::string Limited(std::string text, int limit) {
    if (limit > 0 && CodepointCount(text) > static_cast<size_t>(limit)) text.resize(ByteOffsetOf(text, static_cast<size_t>(limit)));
    return text;
}
}

// The copy takes the text and caret but not the focus.
InputField::InputField(const InputField& other)
    : Control(other), textComponent(other.textComponent), placeholder(other.placeholder), characterLimit(other.characterLimit),
      onValueChanged(other.onValueChanged), onEndEdit(other.onEndEdit), m_Text(other.m_Text), m_Caret(other.m_Caret) {}

void InputField::SetText(std::string text) {
    text = Limited(std::move(text), characterLimit);
    m_Caret = CodepointCount(text);
    // Setting the same text still moves the caret to the end, but calls no handlers.
    if (text == m_Text) return;
    m_Text = std::move(text);
    Changed();
}

void InputField::Insert(const std::string& utf8) {
    if (!m_Focused || utf8.empty()) return;
    // Control characters (a pasted newline, a tab) have no place in a one-line field.
    std::string clean;
    for (size_t index = 0; index < utf8.size();) {
        size_t start = index;
        uint32_t codepoint = NextCodepoint(utf8, index);
        if (codepoint >= 0x20 && codepoint != 0x7F) clean.append(utf8, start, index - start);
    }
    size_t length = CodepointCount(m_Text);
    // The min keeps the unsigned subtraction from wrapping when the text is already longer than a
    // limit lowered later: limit 5 with 8 code points leaves room 0.
    size_t room = characterLimit > 0 ? static_cast<size_t>(characterLimit) - std::min(length, static_cast<size_t>(characterLimit)) : SIZE_MAX;
    size_t count = CodepointCount(clean);
    if (count > room) {
        clean.resize(ByteOffsetOf(clean, room));
        count = room;
    }
    if (clean.empty()) return;
    m_Text.insert(ByteOffsetOf(m_Text, m_Caret), clean);
    m_Caret += count;
    Changed();
}

void InputField::Press(UiKey key) {
    if (!m_Focused) return;
    size_t length = CodepointCount(m_Text);
    switch (key) {
    case UiKey::Backspace:
        if (m_Caret == 0) return;
        // Erases a whole code point, not a byte. In "né" with the caret at 2 the offsets are 1 and
        // 3, so both bytes of "é" go.
        m_Text.erase(ByteOffsetOf(m_Text, m_Caret - 1), ByteOffsetOf(m_Text, m_Caret) - ByteOffsetOf(m_Text, m_Caret - 1));
        --m_Caret;
        Changed();
        return;
    case UiKey::Delete:
        if (m_Caret >= length) return;
        m_Text.erase(ByteOffsetOf(m_Text, m_Caret), ByteOffsetOf(m_Text, m_Caret + 1) - ByteOffsetOf(m_Text, m_Caret));
        Changed();
        return;
    case UiKey::Left: m_Caret = m_Caret > 0 ? m_Caret - 1 : 0; return;
    case UiKey::Right: m_Caret = std::min(m_Caret + 1, length); return;
    case UiKey::Home: m_Caret = 0; return;
    case UiKey::End: m_Caret = length; return;
    case UiKey::Enter:
    case UiKey::Escape:
        // A field that the UI system holds as focused gives up the focus through the system, not
        // just in its own flag. Neither key restores the earlier text.
        if (UISystem* ui = GetEngine().FindSystem<UISystem>(); ui && ui->FocusedField() == this) {
            ui->Focus(nullptr);
        } else {
            SetFocused(false);
        }
        return;
    }
}

void InputField::SetFocused(bool focused) {
    // Without this return, a repeated loss of focus would call the end-edit handlers again. The
    // flag changes before they run, so they see the edit as over.
    if (m_Focused == focused) return;
    m_Focused = focused;
    if (focused) {
        m_Caret = CodepointCount(m_Text);
    } else {
        onEndEdit.Invoke(m_Text);
    }
}

void InputField::Changed() {
    Refresh();
    onValueChanged.Invoke(m_Text);
}

void InputField::Refresh() {
    if (Text* text = textComponent.Get()) text->SetText(m_Text);
    // The hint is switched as a component, so it shows only while the text is empty.
    if (Text* hint = placeholder.Get()) hint->SetEnabled(m_Text.empty());
}

void InputField::OnPointerDown(UISystem& ui, glm::vec2) {
    if (IsInteractable()) ui.Focus(this);
}

void InputField::VisitRefs(RefVisitor& visit) {
    Control::VisitRefs(visit);
    visit(textComponent);
    visit(placeholder);
    onValueChanged.VisitRefs(visit);
    onEndEdit.VisitRefs(visit);
}

void InputField::Describe(nlohmann::ordered_json& out) const {
    DescribeControl(out);
    out["text"] = m_Text;
    out["focused"] = m_Focused;
    out["caret"] = m_Caret;
    out["characterLimit"] = characterLimit;
}

} // namespace platform
