/*
 * Moves a highlight over the buttons found below a root object and presses the highlighted one.
 * The buttons are collected afresh for each query, so only the highlighted button and its index
 * last between calls. Wants predicts whether a key is taken, Handle acts on it, and OnFrame puts
 * the highlight back when its button has dropped out of the list. The component is registered with
 * the UI system while it is enabled.
 */
#include "ui/ListNavigation.h"

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"
#include "ui/UISystem.h"
#include "ui/UiRect.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace platform {

const std::vector<Key>& ListNavigation::Keys() const {
    static const std::vector<Key> column{Key::Up, Key::Down, Key::Enter, Key::PadUp, Key::PadDown, Key::PadA};
    static const std::vector<Key> row{Key::Left, Key::Right, Key::Enter, Key::PadLeft, Key::PadRight, Key::PadA};
    return axis == Axis::Vertical ? column : row;
}

// The axis plays no part here: Left steps back in a column too, and any key that is not a move
// gives 0. Keys() alone tells which keys belong to the axis.
int ListNavigation::StepOf(Key key) const {
    switch (key) {
    case Key::Up:
    case Key::PadUp:
    case Key::Left:
    case Key::PadLeft: return -1;
    case Key::Down:
    case Key::PadDown:
    case Key::Right:
    case Key::PadRight: return 1;
    default: return 0;
    }
}

// Gives -1 both when nothing is highlighted and when the highlighted button is no longer in the
// list; the list holds no nulls, so an empty reference matches nothing.
int ListNavigation::IndexIn(const std::vector<Button*>& buttons) const {
    auto at = std::find(buttons.begin(), buttons.end(), m_Highlighted.Get());
    return at == buttons.end() ? -1 : static_cast<int>(at - buttons.begin());
}

bool ListNavigation::Wants(Key key) const {
    std::vector<Button*> buttons = Buttons();
    if (buttons.empty()) return false;
    int step = StepOf(key);
    int index = IndexIn(buttons);
    // Without a highlight even a move is wanted, since it will set one. With passAtEnds and three
    // buttons, Down on index 2 leads to 3 and is declined.
    if (step == 0 || !passAtEnds || index < 0) return true;
    int next = index + step;
    return next >= 0 && next < static_cast<int>(buttons.size());
}

void ListNavigation::OnEnable() {
    if (UISystem* ui = GetEngine().FindSystem<UISystem>()) ui->AddNavigation(*this);
}

void ListNavigation::OnDisable() {
    if (UISystem* ui = GetEngine().FindSystem<UISystem>()) ui->RemoveNavigation(*this);
}

std::vector<Button*> ListNavigation::Buttons() const {
    std::vector<Button*> buttons;
    if (SceneObject* list = root.Get()) list->GetComponentsInChildren(buttons);
    // A button about to be destroyed, or scaled away, must not receive the highlight, so it is
    // treated as if it had already left the list.
    std::erase_if(buttons, [](Button* button) { return button->Owner().IsDestroyPending() || button->IsScaledAway(); });
    return buttons;
}

Button* ListNavigation::Highlighted() const { return m_Highlighted.Get(); }

bool ListNavigation::Handle(Key key) {
    std::vector<Button*> buttons = Buttons();
    if (buttons.empty()) return false;
    Button* current = m_Highlighted.Get();
    int index = IndexIn(buttons);
    int step = StepOf(key);
    if (step == 0) {
        if (index < 0) {
            Highlight(buttons.front(), 0);
            return true;
        }
        // An index of 0 or more means the button was found in the list, so current is not null
        // here.
        return current->Press();
    }
    // The first move lands on the first button whichever way it points. At the last of three, Down
    // clamps back to 2, equals index and reports that nothing happened.
    int next = index < 0 ? 0 : std::clamp(index + step, 0, static_cast<int>(buttons.size()) - 1);
    if (next == index) return false;
    Highlight(buttons[static_cast<size_t>(next)], next);
    return true;
}

void ListNavigation::Highlight(Button* button, int index) {
    // The old ring is hidden only when the button changes, so highlighting the same one again
    // doesn't switch its ring off and on.
    if (Button* old = m_Highlighted.Get(); old && old != button) ShowRing(old, false);
    m_Highlighted = button;
    m_Index = index;
    ShowRing(button, true);
    SceneObject* object = &button->Owner();
    for (SceneObject* above = object->Parent(); above; above = above->Parent()) {
        if (ScrollView* scroll = above->GetComponent<ScrollView>()) {
            // The row the button sits in comes into sight with it.
            SceneObject* row = object;
            while (row->Parent() && scroll->content.Get() && row->Parent() != &scroll->content->Owner()) row = row->Parent();
            if (const UiRect* rect = row->GetComponent<UiRect>()) scroll->ScrollIntoView(*rect);
            break;
        }
    }
}

void ListNavigation::ShowRing(Button* button, bool shown) const {
    if (SceneObject* ring = button->Owner().FindChild(ringName); ring && ring->IsActiveSelf() != shown) ring->SetActive(shown);
}

void ListNavigation::OnFrame() {
    // The list was rebuilt or switched under the highlight: the button now at its place takes it.
    if (m_Index < 0) return;
    std::vector<Button*> buttons = Buttons();
    // An empty list leaves m_Index alone, so the place survives until buttons return. If five
    // buttons become three while index 4 was highlighted, the highlight goes to index 2.
    if (buttons.empty() || IndexIn(buttons) >= 0) return;
    if (Button* old = m_Highlighted.Get()) ShowRing(old, false);
    int index = std::min(m_Index, static_cast<int>(buttons.size()) - 1);
    Highlight(buttons[static_cast<size_t>(index)], index);
}

void ListNavigation::VisitRefs(RefVisitor& visit) {
    visit(root);
    visit(m_Highlighted);
}

void ListNavigation::Describe(nlohmann::ordered_json& out) const {
    Button* highlighted = Highlighted();
    out["highlighted"] = highlighted ? nlohmann::ordered_json(highlighted->Owner().Path()) : nlohmann::ordered_json(nullptr);
}

} // namespace platform
