/*
 * Lets an automation session drive the UI by object path and key name. Each handler checks its
 * argument count, parses or looks up what it needs, acts on the control or input system, and
 * answers with JSON or a failure message. Where acting may run game code that destroys the
 * control, a Ref is tested before the control is used again. RegisterUiCommands binds the handlers
 * to the session's engine and adds the focus to its status.
 */
#include "ui/UiCommands.h"

#include "automation/AutomationSession.h"
#include "automation/CommandLine.h"
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "input/InputSystem.h"
#include "input/Key.h"
#include "ui/Button.h"
#include "ui/InputField.h"
#include "ui/ScrollView.h"
#include "ui/Slider.h"
#include "ui/UISystem.h"

#include <cmath>
#include <optional>

namespace platform {

namespace {

// Tells a wrong path from an object that lacks the component. `error` is written only when null is
// returned, and `kind` serves only its wording.
template <class T>
T* FindControl(const Engine& engine, const std::string& path, const char* kind, std::string& error) {
    SceneObject* object = engine.Find(path);
    if (!object) {
        error = "no object at \"" + path + "\"";
        return nullptr;
    }
    T* control = object->GetComponent<T>();
    if (!control) error = "\"" + path + "\" has no " + kind;
    return control;
}

CommandResult Press(Engine& engine, const AutomationSession::Arguments& arguments) {
    if (arguments.size() != 1) return CommandResult::Fail("usage: press PATH");
    std::string error;
    Button* button = FindControl<Button>(engine, arguments[0], "Button", error);
    if (!button) return CommandResult::Fail(error);
    std::string reason;
    // The button itself decides whether it can be pressed and fills in the reason. Afterwards the
    // reply uses only the path, so it doesn't matter whether the press destroyed the button.
    if (!button->Press(&reason)) return CommandResult::Fail("\"" + arguments[0] + "\" can't be pressed: " + reason);
    return CommandResult::Ok({{"pressed", arguments[0]}});
}

CommandResult Type(Engine& engine, const AutomationSession::Arguments& arguments) {
    if (arguments.size() != 2) return CommandResult::Fail("usage: type PATH TEXT");
    std::string error;
    InputField* field = FindControl<InputField>(engine, arguments[0], "InputField", error);
    if (!field) return CommandResult::Fail(error);
    // An empty reason means the field accepts typing. Asking first leaves the focus and the text
    // untouched on a refusal.
    std::string reason = field->RefusalReason();
    if (!reason.empty()) return CommandResult::Fail("\"" + arguments[0] + "\" can't be typed into: " + reason);
    UISystem* ui = engine.FindSystem<UISystem>();
    if (!ui) return CommandResult::Fail("this game has no UI system");
    // As a player would: focus the field, clear it, type, and end the edit.
    Ref<InputField> alive(field);
    // The order matters: TypeText names no field and goes to the one in focus, and clearing first
    // makes the new text replace the old instead of joining it. Any of these calls may destroy the
    // field, hence the checks between them.
    ui->Focus(field);
    field->SetText("");
    if (alive) ui->TypeText(arguments[1]);
    if (alive) ui->Focus(nullptr);
    if (!alive) return CommandResult::Ok({{"typed", arguments[0]}});
    // The text is read back from the field, so the caller sees what it holds after the edit, which
    // need not equal the argument.
    return CommandResult::Ok({{"typed", arguments[0]}, {"text", field->GetText()}});
}

CommandResult ScrollCommand(Engine& engine, const AutomationSession::Arguments& arguments) {
    if (arguments.size() != 2) return CommandResult::Fail("usage: scroll PATH UNITS");
    auto units = ParseDecimal(arguments[1]);
    // A number that parses can still be infinite or NaN; those are turned away before they reach
    // the scroll offset.
    if (!units || !std::isfinite(*units)) return CommandResult::Fail("scroll needs a number of canvas units, not \"" + arguments[1] + "\"");
    std::string error;
    ScrollView* scroll = FindControl<ScrollView>(engine, arguments[0], "ScrollView", error);
    if (!scroll) return CommandResult::Fail(error);
    scroll->ScrollBy(static_cast<float>(*units));
    // Laying out now makes the offset in the reply the one that holds after layout, without
    // waiting for a frame.
    if (UISystem* ui = engine.FindSystem<UISystem>()) ui->UpdateLayout();
    return CommandResult::Ok({{"scrolled", arguments[0]}, {"offset", Json::Float(scroll->Offset())}});
}

CommandResult Slide(Engine& engine, const AutomationSession::Arguments& arguments) {
    if (arguments.size() != 2) return CommandResult::Fail("usage: slide PATH VALUE");
    auto value = ParseDecimal(arguments[1]);
    if (!value || !std::isfinite(*value)) return CommandResult::Fail("slide needs a number, not \"" + arguments[1] + "\"");
    std::string error;
    Slider* slider = FindControl<Slider>(engine, arguments[0], "Slider", error);
    if (!slider) return CommandResult::Fail(error);
    std::string reason = slider->RefusalReason();
    if (!reason.empty()) return CommandResult::Fail("\"" + arguments[0] + "\" can't be moved: " + reason);
    // SetValue may set off a handler that removes the slider; the reply then leaves out the value.
    Ref<Slider> alive(slider);
    slider->SetValue(static_cast<float>(*value));
    if (!alive) return CommandResult::Ok({{"slid", arguments[0]}});
    // The slider's own value is reported, not the requested one, so any adjustment it makes shows
    // in the reply.
    return CommandResult::Ok({{"slid", arguments[0]}, {"value", Json::Float(slider->Value())}});
}

// A key goes where the window sends it: while a field is typed into, straight to it (a letter types
// itself); else to the game's input, which at the next frame makes it a swipe during a run or hands it
// to the UI (shortcuts, the focus).
CommandResult KeyCommand(Engine& engine, const AutomationSession::Arguments& arguments) {
    if (arguments.size() != 1) return CommandResult::Fail("usage: key NAME");
    std::optional<Key> key = KeyFromName(arguments[0]);
    if (!key) {
        return CommandResult::Fail("there is no key named \"" + arguments[0] +
                                   "\" (Left, Right, Up, Down, Enter, Escape, Space, Tab, Backspace, A to Z, PadLeft, "
                                   "PadRight, PadUp, PadDown, PadA, PadB, PadX, PadY, PadStart, PadBack)");
    }
    std::string name(KeyName(*key));
    UISystem* ui = engine.FindSystem<UISystem>();
    if (ui && ui->WantsTextInput()) {
        // The path is taken before the key is handled, because a key such as Enter or Escape may
        // end the edit and leave no focused field to ask.
        std::string path = ui->FocusedField()->Owner().Path();
        // False for keys that mean nothing to a field: Up and Tab neither type nor edit, while A
        // types "a" and Backspace edits.
        bool handled = ui->HandleKey(*key);
        return CommandResult::Ok({{"key", name}, {"typing", path}, {"handled", handled}});
    }
    InputSystem* input = engine.FindSystem<InputSystem>();
    if (!input) return CommandResult::Fail("this game has no input system");
    input->KeyDown(*key);
    // A direction key during a run plays a swipe: the frames it takes, as for "swipe".
    bool swipe = input->KeysAreSwipes() && InputSystem::SwipeOf(*key).has_value();
    // No "handled" here, unlike the typing case: the key has only been queued, and what it does is
    // not known yet.
    return CommandResult::Ok({{"key", name}, {"swipe", swipe}});
}

} // namespace

// The handlers keep a reference to the engine, so it must outlive their use by the session.
void RegisterUiCommands(AutomationSession& session) {
    Engine& engine = session.GetEngine();
    session.Register("press", "press PATH", [&engine](const auto& arguments) { return Press(engine, arguments); });
    session.Register("type", "type PATH TEXT", [&engine](const auto& arguments) { return Type(engine, arguments); });
    session.Register("scroll", "scroll PATH UNITS", [&engine](const auto& arguments) { return ScrollCommand(engine, arguments); });
    session.Register("slide", "slide PATH VALUE", [&engine](const auto& arguments) { return Slide(engine, arguments); });
    session.Register("key", "key NAME", [&engine](const auto& arguments) { return KeyCommand(engine, arguments); });
    // Where the keys act: the focused control and the field being typed into, by path.
    session.AddStatusProvider([&engine](Json::Value& status) {
        UISystem* ui = engine.FindSystem<UISystem>();
        // FocusedControl brings the layout up to date first, and falls back to the open dialog's
        // default control when no earlier focus applies. A path can therefore appear before any
        // key has moved the focus.
        Control* focused = ui ? ui->FocusedControl() : nullptr;
        InputField* typing = ui ? ui->FocusedField() : nullptr;
        // Both entries are written each time, as null when there is no such control or no UI
        // system, so a reader needn't test whether they exist.
        status["focus"] = focused ? Json::Value(focused->Owner().Path()) : Json::Value(nullptr);
        status["typing"] = typing ? Json::Value(typing->Owner().Path()) : Json::Value(nullptr);
    });
}

} // namespace platform
