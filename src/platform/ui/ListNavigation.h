#pragma once

#include "core/Component.h"
#include "input/Key.h"

#include <string>
#include <vector>

namespace platform {

class Button;

// Keyboard and gamepad control of a list of buttons that is rebuilt as it changes: the active buttons
// under `root`, in tree order. Up and Down (and the pad's) move the highlight, Enter (and the pad's A)
// presses the highlighted button; buttons that take no input now can be highlighted, to be looked at, but
// not pressed. The highlighted button shows its child named `ringName`, and the scroll view above it
// brings it into sight. A rebuilt list keeps the highlight's place. Of everything that wants one key
// press, the topmost canvas's takes it.
class ListNavigation final : public Component {
    PLATFORM_COMPONENT(ListNavigation)
public:
    Ref<SceneObject> root;
    std::string ringName = "Focus";

    // The keys it acts on.
    static const std::vector<Key>& Keys();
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
    void Highlight(Button* button, int index);
    void ShowRing(Button* button, bool shown) const;

    Ref<Button> m_Highlighted;
    int m_Index = -1;  // the highlight's place, kept when its list is rebuilt
};

} // namespace platform
