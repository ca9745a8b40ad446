/*
 * Drives the touch and swipe text commands through an automation session and checks both the JSON
 * answer and what the input system reports afterwards. Run executes a line and parses its answer
 * at once, while the effect on touches is looked at after Frames has advanced the engine. Fingers
 * and swipes persist between the commands of one test, so later lines depend on what earlier ones
 * put down.
 */
#include "automation/AutomationSession.h"
#include "input/InputCommands.h"
#include "input/InputSystem.h"
#include "support/EngineTest.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <sstream>

using namespace platform;

namespace {

class InputCommandsTest : public testing_support::EngineTest {
protected:
    InputCommandsTest()
        : input(engine().AddSystem(std::make_unique<InputSystem>())), session(engine(), in, out) {
        RegisterCoreCommands(session);
        RegisterInputCommands(session, input);
    }

    // Runs one command line and returns its answer.
    nlohmann::json Run(const std::string& line) {
        // Cleared first so that parse sees a single answer; a previous one left in the stream
        // would make it throw.
        out.str("");
        session.Execute(line);
        return nlohmann::json::parse(out.str());
    }

    InputSystem& input;
    std::istringstream in;
    std::ostringstream out;
    // Declared after the streams because members are built in declaration order and the session is
    // handed both of them.
    AutomationSession session;
};

TEST_F(InputCommandsTest, TouchCommandsDriveAFinger) {
    EXPECT_EQ(Run("touch down 100 200")["ok"], true);
    Frames(1);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(100, 200));
    EXPECT_EQ(Run("touch move 150.5 200")["ok"], true);
    // The optional third number picks the finger; the lines without it act on finger 0.
    EXPECT_EQ(Run("touch down 5 5 1")["finger"], 1);
    Frames(1);
    EXPECT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(150.5f, 200));
    EXPECT_EQ(Run("touch up 150.5 200")["ok"], true);
    Frames(1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputCommandsTest, MalformedInputCommandsAnswerAnErrorAndChangeNothing) {
    // Finger 0 stays down so that the second down has something to clash with and the bad moves
    // fail on their position.
    Run("touch down 10 10");
    struct Case {
        const char* line;
        const char* says;
    };
    const Case cases[] = {
        {"touch", "usage: touch"},
        {"touch down 1", "usage: touch"},
        {"touch sideways 1 2", "down, move or up"},
        {"touch down a 2", "X and Y in pixels"},
        {"touch move 1 nan", "X and Y in pixels"},
        {"touch move 1281 10", "outside the 1280x720 screen"},
        {"touch move -1 10", "outside"},
        {"touch down 10 10", "finger 0 is already down"},
        {"touch up 10 10 3", "finger 3 is not down"},
        {"touch down 10 10 100", "from 0 to 99"},
        {"touch down 10 10 x", "from 0 to 99"},
        {"swipe", "usage: swipe"},
        {"swipe north", "left, right, up or down"},
        {"swipe left right", "usage: swipe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        nlohmann::json answer = Run(c.line);
        EXPECT_EQ(answer["ok"], false);
        EXPECT_NE(answer.value("error", "").find(c.says), std::string::npos) << answer.dump();
    }
    // A frame lets any wrongly accepted event show itself; the one touch left is the one put down
    // at the start.
    Frames(1);
    EXPECT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.SwipeFramesLeft(), 0);
}

TEST_F(InputCommandsTest, ASwipeSaysHowManyFramesItTakes) {
    EXPECT_EQ(Run("swipe left")["frames"], InputSystem::k_SwipeFrames);
    // This swipe waits behind the first, so the answer counts the frames of both.
    EXPECT_EQ(Run("swipe up")["frames"], 2 * InputSystem::k_SwipeFrames);
    Frames(1);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, InputSystem::k_SwipeFingerId);
    Frames(2 * InputSystem::k_SwipeFrames);
    EXPECT_EQ(input.TouchCount(), 0);
}

} // namespace
