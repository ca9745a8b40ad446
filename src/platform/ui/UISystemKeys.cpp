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

// What a key asks of the focus: the next or previous control in reading order (Tab, Shift+Tab), the
// nearest one in a direction (the arrows, the pad), a press, or nothing.
enum class Move { Previous, Next, Left, Right, Up, Down, Activate, None };

Move MoveOf(Key key) {
    switch (key) {
    case Key::Left:
    case Key::PadLeft: return Move::Left;
    case Key::Right:
    case Key::PadRight: return Move::Right;
    case Key::Up:
    case Key::PadUp: return Move::Up;
    case Key::Down:
    case Key::PadDown: return Move::Down;
    case Key::Tab: return Move::Next;
    case Key::ShiftTab: return Move::Previous;
    case Key::Enter:
    case Key::Space:
    case Key::PadA: return Move::Activate;
    default: return Move::None;
    }
}

bool IsDirection(Move move) { return move == Move::Left || move == Move::Right || move == Move::Up || move == Move::Down; }

Move Opposite(Move move) {
    switch (move) {
    case Move::Left: return Move::Right;
    case Move::Right: return Move::Left;
    case Move::Up: return Move::Down;
    case Move::Down: return Move::Up;
    case Move::Next: return Move::Previous;
    case Move::Previous: return Move::Next;
    default: return move;
    }
}

// The direction on the screen (pixels, y up).
glm::vec2 DirectionOf(Move move) {
    switch (move) {
    case Move::Left: return {-1.0f, 0.0f};
    case Move::Right: return {1.0f, 0.0f};
    case Move::Up: return {0.0f, 1.0f};
    default: return {0.0f, -1.0f};
    }
}

// How far a rectangle lies from `from` in `direction`, or none when it does not lie that way (its
// middle is not past the edge of `from` it faces). Distance along counts once, the gap across twice
// (a control straight ahead beats a nearer one off to the side), the offset of the middles across
// a little (of those straight ahead, the one most in line).
std::optional<float> DistanceTowards(glm::vec2 fromMin, glm::vec2 fromMax, glm::vec2 min, glm::vec2 max, glm::vec2 direction) {
    int along = direction.x != 0.0f ? 0 : 1;
    int across = 1 - along;
    float sign = direction[along];
    float middle = (min[along] + max[along]) * 0.5f;
    float edge = sign > 0.0f ? fromMax[along] : fromMin[along];
    if ((middle - edge) * sign <= 0.0f) return std::nullopt;
    float gapAlong = std::max(0.0f, sign > 0.0f ? min[along] - fromMax[along] : fromMin[along] - max[along]);
    float gapAcross = std::max({0.0f, min[across] - fromMax[across], fromMin[across] - max[across]});
    float offAcross = std::abs((min[across] + max[across]) * 0.5f - (fromMin[across] + fromMax[across]) * 0.5f);
    return gapAlong + 2.0f * gapAcross + 0.5f * offAcross;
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
    size_t rowStart = 0;
    for (size_t i = 1; i <= order.size(); ++i) {
        if (i < order.size()) {
            float gap = middleY(order[rowStart]) - middleY(order[i]);
            if (gap <= std::min(height(order[rowStart]), height(order[i])) * 0.5f) continue;
        }
        std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(rowStart), order.begin() + static_cast<std::ptrdiff_t>(i),
                         [&](size_t a, size_t b) { return middleX(a) < middleX(b); });
        rowStart = i;
    }
}

// The position in `order` of the focused control: the latest focus that is in the scope, else the
// scope's default (or its fallback); -1 for none.
int UISystem::FocusIndex(const KeyScope& scope, const std::vector<size_t>& order) const {
    auto indexOf = [&](const Control* control) {
        for (size_t i = 0; i < order.size(); ++i) {
            if (m_Focusables[order[i]].control == control) return static_cast<int>(i);
        }
        return -1;
    };
    // A focus whose control went from under it (a list rebuilt, a page turned) keeps its place.
    if (!m_FocusHistory.empty() && !order.empty()) {
        const Control* latest = m_FocusHistory.back().Get();
        bool gone = !latest || latest->Owner().IsDestroyPending() || (InScope(scope, latest->Owner()) && indexOf(latest) < 0);
            if (gone && m_FocusPlace.scope.Get() == ScopeOwner(scope) && m_FocusPlace.index >= 0) {
            return std::min(m_FocusPlace.index, static_cast<int>(order.size()) - 1);
        }
    }
    for (auto it = m_FocusHistory.rbegin(); it != m_FocusHistory.rend(); ++it) {
        if (const Control* control = it->Get()) {
            if (int index = indexOf(control); index >= 0) return index;
        }
    }
    if (!scope.dialog) return -1;
    int index = indexOf(scope.dialog->defaultFocus.Get());
    return index >= 0 ? index : indexOf(scope.dialog->fallbackFocus.Get());
}

Control* UISystem::FocusedControl() {
    UpdateLayout();
    KeyScope scope = CurrentScope();
    ScopeOrder(scope, m_Order);
    int index = FocusIndex(scope, m_Order);
    return index < 0 ? nullptr : m_Focusables[m_Order[static_cast<size_t>(index)]].control;
}

std::vector<Control*> UISystem::KeyScopeControls() {
    UpdateLayout();
    ScopeOrder(CurrentScope(), m_Order);
    std::vector<Control*> controls;
    for (size_t index : m_Order) controls.push_back(m_Focusables[index].control);
    return controls;
}

DialogKeys* UISystem::KeyScopeDialog() {
    UpdateLayout();
    return CurrentScope().dialog;
}

void UISystem::SetFocus(Control* control) {
    m_LastMove = {};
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

void UISystem::ForgetFocusUnder(const SceneObject& root) {
    std::erase_if(m_FocusHistory, [&root](const Ref<Control>& entry) { return entry && IsAncestorOrSelf(root, entry->Owner()); });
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
    // An arrow moves the focus where there is a control that way; where there is none, a shortcut bound
    // to it acts (a page switch beside a row of packs, a list's page switch).
    if (!FocusCanMove(static_cast<int>(move), current)) {
        const Focusable* from = current >= 0 ? &m_Focusables[m_Order[static_cast<size_t>(current)]] : nullptr;
        glm::vec2 fromMin = from ? from->min : glm::vec2(0.0f);
        glm::vec2 fromMax = from ? from->max : glm::vec2(0.0f);
        if (PressShortcut(key, scope)) {
            if (from && IsDirection(move)) ContinueMove(static_cast<int>(move), ScopeOwner(scope), fromMin, fromMax);
            return true;
        }
    }
    if (move == Move::None) return false;
    if (m_Order.empty()) return false;
    // The ring shows once the keys are in use: the first press shows where the focus is, and no more.
    if (!m_ShowFocus || current < 0) {
        m_ShowFocus = true;
        FocusAt(scope, m_Order, std::max(current, 0));
        return true;
    }
    // Made again under the focus: the control now at its place takes it.
    if (Control* latest = m_FocusHistory.empty() ? nullptr : m_FocusHistory.back().Get(); latest != m_Focusables[m_Order[static_cast<size_t>(current)]].control) {
        FocusAt(scope, m_Order, current);
    }
    Control& focused = *m_Focusables[m_Order[static_cast<size_t>(current)]].control;
    if (move == Move::Activate) return Activate(focused);
    if (auto* slider = dynamic_cast<Slider*>(&focused); slider && (move == Move::Left || move == Move::Right)) {
        float step = slider->wholeNumbers ? 1.0f : (slider->maxValue - slider->minValue) * k_SliderStep;
        slider->SetValue(slider->Value() + (move == Move::Right ? step : -step));
        return true;
    }
    return MoveFocus(key, scope, m_Order, current);
}

int UISystem::NearestTowards(int moveKind, const std::vector<size_t>& order, glm::vec2 fromMin, glm::vec2 fromMax, int skip) const {
    glm::vec2 direction = DirectionOf(static_cast<Move>(moveKind));
    int best = -1;
    float bestDistance = INFINITY;
    for (size_t i = 0; i < order.size(); ++i) {
        if (static_cast<int>(i) == skip) continue;
        const Focusable& at = m_Focusables[order[i]];
        // A slider takes left and right as its own: it is reached from above or below, since a move
        // into it from the side could not be undone.
        if (direction.x != 0.0f && dynamic_cast<const Slider*>(at.control)) continue;
        std::optional<float> distance = DistanceTowards(fromMin, fromMax, at.min, at.max, direction);
        if (distance && *distance < bestDistance) {
            bestDistance = *distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

int UISystem::WrapTowards(int moveKind, const std::vector<size_t>& order, glm::vec2 fromMin, glm::vec2 fromMax) const {
    // From just beyond the far side of every control, coming in the same direction: the first one met
    // on the other side, nearest across.
    glm::vec2 direction = DirectionOf(static_cast<Move>(moveKind));
    int along = direction.x != 0.0f ? 0 : 1;
    float far = direction[along] > 0.0f ? INFINITY : -INFINITY;
    for (size_t index : order) {
        const Focusable& at = m_Focusables[index];
        far = direction[along] > 0.0f ? std::min(far, at.min[along]) : std::max(far, at.max[along]);
    }
    float size = fromMax[along] - fromMin[along];
    glm::vec2 min = fromMin;
    glm::vec2 max = fromMax;
    if (direction[along] > 0.0f) {
        max[along] = far - 1.0f;
        min[along] = max[along] - size;
    } else {
        min[along] = far + 1.0f;
        max[along] = min[along] + size;
    }
    return NearestTowards(moveKind, order, min, max, -1);
}

bool UISystem::FocusCanMove(int moveKind, int current) const {
    auto move = static_cast<Move>(moveKind);
    if (m_Order.empty() || !IsDirection(move)) return move == Move::Next || move == Move::Previous ? !m_Order.empty() : false;
    if (current < 0) {
        // With nothing focused an arrow focuses the first control, when there is somewhere to go from it.
        const Focusable& first = m_Focusables[m_Order.front()];
        return NearestTowards(moveKind, m_Order, first.min, first.max, 0) >= 0;
    }
    const Focusable& from = m_Focusables[m_Order[static_cast<size_t>(current)]];
    if ((move == Move::Left || move == Move::Right) && dynamic_cast<const Slider*>(from.control)) return true;
    return NearestTowards(moveKind, m_Order, from.min, from.max, current) >= 0;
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
    const Focusable& from = m_Focusables[order[static_cast<size_t>(current)]];
    int target = current;
    if (move == Move::Previous || move == Move::Next) {
        target = (current + (move == Move::Next ? 1 : count - 1)) % count;
    } else {
        // Back the way the focus came, so that every move can be undone; else the nearest control that
        // way, or round to the far side.
        int back = WayBack(static_cast<int>(move), from.control, order);
        target = back >= 0 ? back : NearestTowards(static_cast<int>(move), order, from.min, from.max, current);
        if (target < 0) target = WrapTowards(static_cast<int>(move), order, from.min, from.max);
        if (target < 0) target = current;
    }
    if (target == current) return false;
    LastMove made{Ref<Control>(from.control), Ref<Control>(m_Focusables[order[static_cast<size_t>(target)]].control),
                  static_cast<int>(move), from.min, from.max};
    FocusAt(scope, order, target);
    if (IsDirection(move)) m_LastMove = made;
    return true;
}

int UISystem::WayBack(int moveKind, const Control* to, const std::vector<size_t>& order) const {
    if (!to || m_LastMove.to.Get() != to || m_LastMove.move != static_cast<int>(Opposite(static_cast<Move>(moveKind)))) return -1;
    int nearest = -1;
    float best = INFINITY;
    glm::vec2 middle = (m_LastMove.fromMin + m_LastMove.fromMax) * 0.5f;
    for (size_t i = 0; i < order.size(); ++i) {
        const Focusable& at = m_Focusables[order[i]];
        if (at.control == m_LastMove.from.Get()) return static_cast<int>(i);
        float distance = glm::length((at.min + at.max) * 0.5f - middle);
        if (at.control != to && distance < best) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    // Gone from the keys (made again, a page turned away and back): what now stands where it stood.
    return nearest;
}

void UISystem::ContinueMove(int moveKind, const Component* scopeOwner, glm::vec2 fromMin, glm::vec2 fromMax) {
    // A shortcut of an arrow that replaced the controls under the focus (a page turned): the focus goes
    // on the way the arrow points, into the new controls from their near side; back where it came
    // from when the page turns back.
    Control* latest = m_FocusHistory.empty() ? nullptr : m_FocusHistory.back().Get();
    UpdateLayout();
    KeyScope scope = CurrentScope();
    if (ScopeOwner(scope) != scopeOwner) return;
    ScopeOrder(scope, m_Order);
    if (m_Order.empty()) return;
    for (size_t index : m_Order) {
        if (m_Focusables[index].control == latest) return;
    }
    int target = WayBack(moveKind, latest, m_Order);
    if (target < 0) target = WrapTowards(moveKind, m_Order, fromMin, fromMax);
    if (target < 0) return;
    LastMove made{Ref<Control>(latest), Ref<Control>(m_Focusables[m_Order[static_cast<size_t>(target)]].control), moveKind,
                  fromMin, fromMax};
    FocusAt(scope, m_Order, target);
    m_LastMove = made;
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
    // Of the shortcuts for this key that take input in the scope, the one painted last lies on top; a
    // screen's own key (no button) gives way to any button's.
    KeyShortcut* chosen = nullptr;
    size_t chosenAt = 0;
    for (const Ref<KeyShortcut>& entry : m_Shortcuts) {
        KeyShortcut* shortcut = entry.Get();
        if (!shortcut || std::find(shortcut->keys.begin(), shortcut->keys.end(), key) == shortcut->keys.end()) continue;
        Button* button = shortcut->Target();
        if (button ? !button->IsInteractable() : !shortcut->IsActiveAndEnabled()) continue;
        if (!InScope(scope, shortcut->Owner())) continue;
        size_t paintedAt = 0;
        for (size_t i = 0; button && i < m_Entries.size(); ++i) {
            if (m_Entries[i].control == button) paintedAt = i + 1;
        }
        if (!chosen || paintedAt > chosenAt) {
            chosen = shortcut;
            chosenAt = paintedAt;
        }
    }
    if (!chosen) return false;
    if (Button* button = chosen->Target()) return button->Press();
    chosen->onPressed.Invoke();
    return true;
}

void UISystem::AddShortcut(KeyShortcut& shortcut) { m_Shortcuts.emplace_back(shortcut); }

void UISystem::RemoveShortcut(KeyShortcut& shortcut) {
    std::erase_if(m_Shortcuts, [&shortcut](const Ref<KeyShortcut>& entry) { return entry.Get() == &shortcut || !entry; });
}

const Component* UISystem::CurrentScopeOwner() {
    UpdateLayout();
    return ScopeOwner(CurrentScope());
}

void UISystem::OnInputPoll(Engine& engine) {
    InputSystem* input = engine.FindSystem<InputSystem>();
    if (!input) return;
    // The ring belongs to the menus: a run's moves are not the menus' keys, and after a run the first
    // press shows the ring again before anything is pressed by key.
    if (input->KeysAreSwipes()) m_ShowFocus = false;
    // Keys pressed while another screen or popup was up were meant for that one (or for none): what
    // opened since the last poll (it has not been seen yet when the keys went down) takes none of them.
    const Component* scope = CurrentScopeOwner();
    bool meantForAnother = m_KeyScope.Get() != scope;
    if (input->AnyKeyPressed() && !meantForAnother) {
        // A press may change what the next one finds (a click shows a popup): one at a time, and once
        // the screen or popup has changed, the presses after it were made before it opened.
        m_Keys.assign(input->Presses().begin(), input->Presses().end());
        for (Key key : m_Keys) {
            if (HandleKey(key)) input->TakeKey(key);
            if (CurrentScopeOwner() != scope) break;
        }
        scope = CurrentScopeOwner();
    }
    m_KeyScope = Ref<Component>(const_cast<Component*>(scope));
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
