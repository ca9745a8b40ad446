#pragma once

#include "core/Component.h"
#include "input/Key.h"

#include <string>
#include <vector>

namespace platform {

class Button;

// Keyboard and gamepad control of a list of buttons that is rebuilt as it changes: the active buttons
// under `root`, in tree order. Up and Down (Left and Right for a row; and the pad's) move the highlight,
// Enter (and the pad's A) presses the highlighted button; buttons that take no input now can be
// highlighted, to be looked at, but not pressed. The highlighted button shows its child named
// `ringName`, and the scroll view above it brings it into sight. A rebuilt or switched list keeps the
// highlight's place. Of everything that wants one key press, the topmost canvas's takes it; with
// `passAtEnds` a move past either end is left to the others (a page switch beside the row).
class ListNavigation final : public Component {
    PLATFORM_COMPONENT(ListNavigation)
public:
    enum class Axis { Vertical, Horizontal };

    Ref<SceneObject> root;
    std::string ringName = "Focus";
    Axis axis = Axis::Vertical;
    bool passAtEnds = false;

    // The keys it acts on.
    const std::vector<Key>& Keys() const;
    // Whether it takes this press now.
    bool Wants(Key key) const;
    // True when the key did something.
    bool Handle(Key key);
    // The highlighted button, or none.
    Button* Highlighted() const;
    // The buttons it moves over, in order.
    std::vector<Button*> Buttons() const;

    void VisitRefs(RefVisitor& visit) override;
    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    // -1 or +1 for a move key of its axis, 0 for Enter and the pad's A.
    int StepOf(Key key) const;
    int IndexIn(const std::vector<Button*>& buttons) const;
    void Highlight(Button* button, int index);
    void ShowRing(Button* button, bool shown) const;

    Ref<Button> m_Highlighted;
    int m_Index = -1;  // the highlight's place, kept when its list is rebuilt
};

} // namespace platform
