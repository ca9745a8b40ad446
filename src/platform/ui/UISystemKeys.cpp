#include "ui/UISystem.h"

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "input/InputSystem.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Control.h"
#include "ui/DialogKeys.h"
#include "ui/InputField.h"
#include "ui/KeyShortcut.h"
#include "ui/ScrollView.h"
#include "ui/Slider.h"
#include "ui/SpriteFactory.h"
#include "ui/UiPainter.h"
#include "ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace platform {

namespace {

// Focus moves kept to return to when a dialog goes.
constexpr size_t k_FocusHistory = 16;
// A focused slider moves by this fraction of its range per press.
constexpr float k_SliderStep = 0.1f;

enum class Move { Previous, Next, Up, Down, Activate, None };

Move MoveOf(Key key) {
    switch (key) {
    case Key::Left:
    case Key::PadLeft: return Move::Previous;
    case Key::Right:
    case Key::PadRight:
    case Key::Tab: return Move::Next;
    case Key::Up:
    case Key::PadUp: return Move::Up;
    case Key::Down:
    case Key::PadDown: return Move::Down;
    case Key::Enter:
    case Key::Space:
    case Key::PadA: return Move::Activate;
    default: return Move::None;
    }
}

// The editing key a press means to a field being typed into.
std::optional<UiKey> EditKeyOf(Key key) {
    switch (key) {
    case Key::Left:
    case Key::PadLeft: return UiKey::Left;
    case Key::Right:
    case Key::PadRight: return UiKey::Right;
    case Key::Backspace: return UiKey::Backspace;
    case Key::Enter:
    case Key::PadA: return UiKey::Enter;
    case Key::Escape:
    case Key::PadB: return UiKey::Escape;
    default: return std::nullopt;
    }
}

// What a key types into a field: its letter (lower case: no shift is held) or a space.
std::optional<std::string> TypedBy(Key key) {
    if (key >= Key::A && key <= Key::Z) return std::string(1, static_cast<char>('a' + (static_cast<int>(key) - static_cast<int>(Key::A))));
    if (key == Key::Space) return std::string(" ");
    return std::nullopt;
}

bool IsAncestorOrSelf(const SceneObject& ancestor, const SceneObject& object) {
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        if (at == &ancestor) return true;
    }
    return false;
}

// The nearest enabled dialog at or above `object`.
const DialogKeys* DialogOf(const SceneObject& object) {
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        for (size_t i = 0; i < at->ComponentCount(); ++i) {
            const auto* dialog = dynamic_cast<const DialogKeys*>(&at->ComponentAt(i));
            if (dialog && dialog->IsEnabled()) return dialog;
        }
    }
    return nullptr;
}

float CenterX(glm::vec2 min, glm::vec2 max) { return (min.x + max.x) * 0.5f; }
float CenterY(glm::vec2 min, glm::vec2 max) { return (min.y + max.y) * 0.5f; }

} // namespace

UISystem::KeyScope UISystem::CurrentScope() const {
    KeyScope scope;
    for (const Focusable& entry : m_Focusables) scope.canvas = std::max(scope.canvas, entry.canvas);
    for (const auto& [dialog, canvas] : m_ShownDialogs) scope.canvas = std::max(scope.canvas, canvas);
    // A screen whose controls answer only their own keys (a run's pause) is a scope too.
    for (const Ref<KeyShortcut>& entry : m_Shortcuts) {
        const KeyShortcut* shortcut = entry.Get();
        const Button* button = shortcut ? shortcut->Target() : nullptr;
        if (!button || !button->IsInteractable() || !shortcut->Owner().IsActiveInHierarchy()) continue;
        for (size_t i = 0; i < m_Roots.size(); ++i) {
            if (IsAncestorOrSelf(m_Roots[i]->Owner(), shortcut->Owner())) scope.canvas = std::max(scope.canvas, static_cast<int>(i));
        }
    }
    // Dialogs are recorded in painting order: the last one on the top canvas lies over the others.
    for (const auto& [dialog, canvas] : m_ShownDialogs) {
        if (canvas == scope.canvas) scope.dialog = dialog;
    }
    return scope;
}

bool UISystem::InScope(const KeyScope& scope, const SceneObject& object) const {
    if (scope.canvas < 0 || static_cast<size_t>(scope.canvas) >= m_Roots.size()) return false;
    if (scope.dialog) return DialogOf(object) == scope.dialog;
    return IsAncestorOrSelf(m_Roots[static_cast<size_t>(scope.canvas)]->Owner(), object);
}

void UISystem::ScopeOrder(const KeyScope& scope, std::vector<size_t>& order) {
    order.clear();
    for (size_t i = 0; i < m_Focusables.size(); ++i) {
        const Focusable& entry = m_Focusables[i];
        if (entry.canvas == scope.canvas && entry.dialog == scope.dialog) order.push_back(i);
    }
    // Rows from the top down: a control joins the row of the one above it when their middles are
    // within half the smaller height; left to right within a row.
    auto middleY = [this](size_t i) { return CenterY(m_Focusables[i].min, m_Focusables[i].max); };
    auto middleX = [this](size_t i) { return CenterX(m_Focusables[i].min, m_Focusables[i].max); };
    auto height = [this](size_t i) { return m_Focusables[i].max.y - m_Focusables[i].min.y; };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return middleY(a) > middleY(b); });
    m_Rows.assign(order.size(), 0);
    size_t rowStart = 0;
    for (size_t i = 1; i <= order.size(); ++i) {
        if (i < order.size()) {
            float gap = middleY(order[rowStart]) - middleY(order[i]);
            if (gap <= std::min(height(order[rowStart]), height(order[i])) * 0.5f) {
                m_Rows[i] = m_Rows[rowStart];
                continue;
            }
            m_Rows[i] = m_Rows[rowStart] + 1;
        }
        std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(rowStart), order.begin() + static_cast<std::ptrdiff_t>(i),
                         [&](size_t a, size_t b) { return middleX(a) < middleX(b); });
        rowStart = i;
    }
}

// The position in `order` of the focused control: the latest focus that is in the scope, else the
// scope's default; -1 for none.
int UISystem::FocusIndex(const KeyScope& scope, const std::vector<size_t>& order) const {
    auto indexOf = [&](const Control* control) {
        for (size_t i = 0; i < order.size(); ++i) {
            if (m_Focusables[order[i]].control == control) return static_cast<int>(i);
        }
        return -1;
    };
    // A list rebuilt under the focus (its controls destroyed and made again) keeps the focus's place.
    if (!m_FocusHistory.empty() && !order.empty()) {
        const Control* latest = m_FocusHistory.back().Get();
        bool gone = !latest || latest->Owner().IsDestroyPending();
        if (gone && m_FocusPlace.scope.Get() == ScopeOwner(scope) && m_FocusPlace.index >= 0) {
            return std::min(m_FocusPlace.index, static_cast<int>(order.size()) - 1);
        }
    }
    for (auto it = m_FocusHistory.rbegin(); it != m_FocusHistory.rend(); ++it) {
        if (const Control* control = it->Get()) {
            if (int index = indexOf(control); index >= 0) return index;
        }
    }
    return scope.dialog ? indexOf(scope.dialog->defaultFocus.Get()) : -1;
}

Control* UISystem::FocusedControl() {
    UpdateLayout();
    KeyScope scope = CurrentScope();
    ScopeOrder(scope, m_Order);
    int index = FocusIndex(scope, m_Order);
    return index < 0 ? nullptr : m_Focusables[m_Order[static_cast<size_t>(index)]].control;
}

DialogKeys* UISystem::KeyScopeDialog() {
    UpdateLayout();
    return CurrentScope().dialog;
}

void UISystem::SetFocus(Control* control) {
    std::erase_if(m_FocusHistory, [control](const Ref<Control>& entry) { return !entry || entry.Get() == control; });
    if (!control) {
        // Back to the default: forget every focus of the scope's own controls.
        UpdateLayout();
        KeyScope scope = CurrentScope();
        std::erase_if(m_FocusHistory, [&](const Ref<Control>& entry) { return InScope(scope, entry->Owner()); });
        return;
    }
    m_FocusHistory.emplace_back(control);
    if (m_FocusHistory.size() > k_FocusHistory) m_FocusHistory.erase(m_FocusHistory.begin());
}

void UISystem::SetFocusRing(std::shared_ptr<Sprite> sprite, const glm::vec4& color, float outset) {
    m_RingSprite = std::move(sprite);
    m_RingColor = color;
    m_RingOutset = outset;
}

bool UISystem::HandleKey(Key key) {
    if (InputField* field = m_Focused.Get()) {
        // A letter pressed before the typing began (in the same frame) comes as a key, not as text.
        if (std::optional<std::string> typed = TypedBy(key)) {
            TypeText(*typed);
            return true;
        }
        std::optional<UiKey> edit = EditKeyOf(key);
        if (!edit) return false;
        field->Press(*edit);
        return true;
    }
    UpdateLayout();
    KeyScope scope = CurrentScope();
    if (scope.canvas < 0) return false;
    Move move = MoveOf(key);
    ScopeOrder(scope, m_Order);
    int current = FocusIndex(scope, m_Order);
    // An arrow moves the focus where it can; where it can't, a shortcut bound to it acts (a page
    // switch beside a row of packs, a list's page switch).
    if (!FocusCanMove(static_cast<int>(move), current) && PressShortcut(key, scope)) return true;
    if (move == Move::None) return false;
    if (m_Order.empty()) return false;
    m_ShowFocus = true;
    if (current < 0) {
        FocusAt(scope, m_Order, 0);
        return true;
    }
    // Made again under the focus: the control now at its place takes it.
    if (Control* latest = m_FocusHistory.empty() ? nullptr : m_FocusHistory.back().Get(); latest != m_Focusables[m_Order[static_cast<size_t>(current)]].control) {
        FocusAt(scope, m_Order, current);
    }
    Control& focused = *m_Focusables[m_Order[static_cast<size_t>(current)]].control;
    if (move == Move::Activate) return Activate(focused);
    if (auto* slider = dynamic_cast<Slider*>(&focused); slider && (move == Move::Previous || move == Move::Next)) {
        float step = slider->wholeNumbers ? 1.0f : (slider->maxValue - slider->minValue) * k_SliderStep;
        slider->SetValue(slider->Value() + (move == Move::Next ? step : -step));
        return true;
    }
    return MoveFocus(key, scope, m_Order, current);
}

bool UISystem::FocusCanMove(int moveKind, int current) const {
    auto move = static_cast<Move>(moveKind);
    if (m_Order.empty() || move == Move::None || move == Move::Activate) return false;
    bool across = move == Move::Previous || move == Move::Next;
    int count = static_cast<int>(m_Order.size());
    int rows = m_Rows.back() + 1;
    if (current < 0) {
        // With nothing focused an arrow focuses the first control, when there is somewhere to go from it.
        int first = m_Rows.front();
        return across ? count > 1 && m_Rows[1] == first : rows > 1;
    }
    if (!across) return rows > 1;
    if (dynamic_cast<const Slider*>(m_Focusables[m_Order[static_cast<size_t>(current)]].control)) return true;
    int next = current + (move == Move::Next ? 1 : -1);
    return next >= 0 && next < count && m_Rows[static_cast<size_t>(next)] == m_Rows[static_cast<size_t>(current)];
}

const Component* UISystem::ScopeOwner(const KeyScope& scope) const {
    if (scope.dialog) return scope.dialog;
    return scope.canvas >= 0 && static_cast<size_t>(scope.canvas) < m_Roots.size() ? m_Roots[static_cast<size_t>(scope.canvas)] : nullptr;
}

void UISystem::FocusAt(const KeyScope& scope, const std::vector<size_t>& order, int index) {
    const Focusable& target = m_Focusables[order[static_cast<size_t>(index)]];
    SetFocus(target.control);
    m_FocusPlace = {Ref<Component>(const_cast<Component*>(ScopeOwner(scope))), index};
    // In a scroll view, the row the control sits in comes into sight with it.
    ScrollView* scroll = target.scroll;
    const UiRect* content = scroll ? scroll->content.Get() : nullptr;
    if (!content) return;
    const SceneObject* row = &target.control->Owner();
    while (row->Parent() && row->Parent() != &content->Owner()) row = row->Parent();
    if (const UiRect* rect = row->GetComponent<UiRect>(); rect && row->Parent()) scroll->ScrollIntoView(*rect);
}

bool UISystem::MoveFocus(Key key, const KeyScope& scope, const std::vector<size_t>& order, int current) {
    int count = static_cast<int>(order.size());
    Move move = MoveOf(key);
    int target = current;
    if (move == Move::Previous || move == Move::Next) {
        target = (current + (move == Move::Next ? 1 : count - 1)) % count;
    } else {
        // The control of the row above or below (wrapping around) nearest across.
        int rows = m_Rows.back() + 1;
        int row = (m_Rows[static_cast<size_t>(current)] + (move == Move::Down ? 1 : rows - 1)) % rows;
        const Focusable& from = m_Focusables[order[static_cast<size_t>(current)]];
        float best = INFINITY;
        for (int i = 0; i < count; ++i) {
            if (m_Rows[static_cast<size_t>(i)] != row) continue;
            const Focusable& at = m_Focusables[order[static_cast<size_t>(i)]];
            float distance = std::abs(CenterX(at.min, at.max) - CenterX(from.min, from.max));
            if (distance < best) {
                best = distance;
                target = i;
            }
        }
    }
    if (target == current) return false;
    FocusAt(scope, order, target);
    return true;
}

bool UISystem::Activate(Control& control) {
    if (auto* button = dynamic_cast<Button*>(&control)) return button->Press();
    if (auto* field = dynamic_cast<InputField*>(&control)) {
        Focus(field);
        return true;
    }
    return false;
}

bool UISystem::PressShortcut(Key key, const KeyScope& scope) {
    // Of the shortcuts for this key that take input in the scope, the one painted last lies on top.
    Button* chosen = nullptr;
    size_t chosenAt = 0;
    for (const Ref<KeyShortcut>& entry : m_Shortcuts) {
        KeyShortcut* shortcut = entry.Get();
        Button* button = shortcut ? shortcut->Target() : nullptr;
        if (!button || !button->IsInteractable() || std::find(shortcut->keys.begin(), shortcut->keys.end(), key) == shortcut->keys.end()) {
            continue;
        }
        if (!InScope(scope, shortcut->Owner())) continue;
        size_t paintedAt = 0;
        for (size_t i = 0; i < m_Entries.size(); ++i) {
            if (m_Entries[i].control == button) paintedAt = i + 1;
        }
        if (!chosen || paintedAt > chosenAt) {
            chosen = button;
            chosenAt = paintedAt;
        }
    }
    return chosen && chosen->Press();
}

void UISystem::AddShortcut(KeyShortcut& shortcut) { m_Shortcuts.emplace_back(shortcut); }

void UISystem::RemoveShortcut(KeyShortcut& shortcut) {
    std::erase_if(m_Shortcuts, [&shortcut](const Ref<KeyShortcut>& entry) { return entry.Get() == &shortcut || !entry; });
}

void UISystem::OnInputPoll(Engine& engine) {
    InputSystem* input = engine.FindSystem<InputSystem>();
    if (!input || !input->AnyKeyPressed()) return;
    // A press may change what the next one finds (a click shows a popup): one at a time.
    m_Keys.assign(input->Presses().begin(), input->Presses().end());
    for (Key key : m_Keys) {
        if (HandleKey(key)) input->TakeKey(key);
    }
}

void UISystem::PaintFocusRing(UiPainter& painter) {
    if (!m_ShowFocus) return;
    KeyScope scope = CurrentScope();
    ScopeOrder(scope, m_Order);
    int index = FocusIndex(scope, m_Order);
    if (index < 0) return;
    const Focusable& focused = m_Focusables[m_Order[static_cast<size_t>(index)]];
    if (!m_RingSprite) m_RingSprite = SpriteFactory::RoundedOutline(16, 4);
    painter.SetClip(focused.clipMin, focused.clipMax);
    glm::vec2 outset(m_RingOutset * focused.scale);
    painter.SpriteBox(*m_RingSprite, focused.min - outset, focused.max + outset, m_RingColor, true, focused.scale);
}

} // namespace platform
