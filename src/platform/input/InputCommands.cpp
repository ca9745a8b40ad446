/*
 * Turns the text commands "touch" and "swipe" into reports to the input system. Both handlers
 * check their words completely before they report anything, so a refused command leaves the input
 * as it was. What they accept is only queued, and the frames that follow play it.
 */
#include "input/InputCommands.h"

#include "automation/AutomationSession.h"
#include "automation/CommandLine.h"
#include "input/InputSystem.h"

#include <cmath>
#include <string>

namespace platform {

namespace {

constexpr const char* k_TouchUsage = "touch down|move|up X Y [FINGER]";
// One below the finger of the synthetic swipes, so 99 while that one is 100: a command cannot move
// or lift the finger of a playing swipe.
constexpr long long k_MaxFinger = InputSystem::k_SwipeFingerId - 1;

std::string Quoted(const std::string& word) { return "\"" + word + "\""; }

CommandResult TouchCommand(InputSystem& input, const AutomationSession::Arguments& arguments) {
    if (arguments.size() != 3 && arguments.size() != 4) return CommandResult::Fail(std::string("usage: ") + k_TouchUsage);
    const std::string& action = arguments[0];
    if (action != "down" && action != "move" && action != "up") {
        return CommandResult::Fail("touch needs down, move or up, not " + Quoted(action));
    }
    auto x = ParseDecimal(arguments[1]);
    auto y = ParseDecimal(arguments[2]);
    // The finite check has to come before the range check: a NaN compares false with everything
    // and would pass as on screen.
    if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y)) {
        return CommandResult::Fail("touch needs X and Y in pixels, not " + Quoted(arguments[1]) + " " + Quoted(arguments[2]));
    }
    // The far edges count as inside: on a 1280x720 screen (1280, 720) is accepted and (1280.5, 0)
    // is not.
    if (*x < 0 || *y < 0 || *x > input.ScreenWidth() || *y > input.ScreenHeight()) {
        return CommandResult::Fail("(" + arguments[1] + ", " + arguments[2] + ") is outside the " +
                                   std::to_string(input.ScreenWidth()) + "x" + std::to_string(input.ScreenHeight()) +
                                   " screen (origin at the bottom-left corner)");
    }
    int finger = 0;
    if (arguments.size() == 4) {
        auto parsed = ParseWholeNumber(arguments[3]);
        // The range is checked before the cast to int, so the cast cannot change the number.
        if (!parsed || *parsed < 0 || *parsed > k_MaxFinger) {
            return CommandResult::Fail("the finger is a whole number from 0 to " + std::to_string(k_MaxFinger) +
                                       ", not " + Quoted(arguments[3]));
        }
        finger = static_cast<int>(*parsed);
    }
    glm::vec2 position(static_cast<float>(*x), static_cast<float>(*y));
    // Counts events still waiting for a poll, so a down followed by an up is accepted with no
    // frame run in between.
    bool down = input.IsFingerDown(finger);
    if (action == "down") {
        if (down) return CommandResult::Fail("finger " + std::to_string(finger) + " is already down");
        input.TouchDown(finger, position);
    } else if (!down) {
        return CommandResult::Fail("finger " + std::to_string(finger) + " is not down (touch down first)");
    } else if (action == "move") {
        input.TouchMove(finger, position);
    } else {
        input.TouchUp(finger, position);
    }
    return CommandResult::Ok({{"finger", finger}});
}

CommandResult SwipeCommand(InputSystem& input, const AutomationSession::Arguments& arguments) {
    if (arguments.size() != 1) return CommandResult::Fail("usage: swipe left|right|up|down");
    const std::string& word = arguments[0];
    SwipeDirection direction;
    if (word == "left") {
        direction = SwipeDirection::Left;
    } else if (word == "right") {
        direction = SwipeDirection::Right;
    } else if (word == "up") {
        direction = SwipeDirection::Up;
    } else if (word == "down") {
        direction = SwipeDirection::Down;
    } else {
        return CommandResult::Fail("swipe needs left, right, up or down, not " + Quoted(word));
    }
    // Queued first, so that the answer includes this swipe: 4 frames when it is alone, 7 behind a
    // swipe that has played one of its 4 steps.
    input.QueueSwipe(direction);
    // How many frames to run for this swipe (and those queued before it) to have played.
    return CommandResult::Ok({{"frames", input.SwipeFramesLeft()}});
}

} // namespace

void RegisterInputCommands(AutomationSession& session, InputSystem& input) {
    // Both handlers hold the input system by reference, so it must outlive every call the session
    // makes to them.
    session.Register("touch", k_TouchUsage, [&input](const auto& arguments) { return TouchCommand(input, arguments); });
    session.Register("swipe", "swipe left|right|up|down",
                     [&input](const auto& arguments) { return SwipeCommand(input, arguments); });
}

} // namespace platform
