/*
 * Checks how reported finger events become per-frame touches, and how queued swipes are played as
 * touches. Events take effect when the next frame runs, and NextFrame turns that frame's touches
 * into a string with one letter each, so a test reads as a sequence of phases. An event that would
 * hide an earlier phase of its finger is held over to a later frame. SwipeReader follows the
 * touches frame by frame to confirm that each queued swipe is read as exactly one action.
 */
#include "input/InputSystem.h"
#include "support/EngineTest.h"

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

class InputSystemTest : public testing_support::EngineTest {
protected:
    InputSystemTest() : input(engine().AddSystem(std::make_unique<InputSystem>())) {}

    // "B", "M", "S", "E", "C" for the phase of each touch this frame, after one frame has run.
    std::string NextFrame() {
        Frames(1);
        std::string phases;
        // The phase's numeric value indexes the literal, so the letters must keep the order of the
        // TouchPhase values. A moved touch followed by a new one gives "MB".
        for (int i = 0; i < input.TouchCount(); ++i) phases += "BMSEC"[static_cast<int>(input.GetTouch(i).phase)];
        return phases;
    }

    InputSystem& input;
};

TEST_F(InputSystemTest, ATouchShowsEachPhaseOnceAndIsGoneTheFrameAfterItsEnd) {
    struct Case {
        const char* name;
        bool cancel;
        char last;
    };
    // The second pass uses finger 3 again, which works only if the first left nothing of it
    // behind.
    for (const Case& c : {Case{"up", false, 'E'}, Case{"cancel", true, 'C'}}) {
        SCOPED_TRACE(c.name);
        input.TouchDown(3, {100, 200});
        EXPECT_EQ(NextFrame(), "B");
        EXPECT_EQ(input.GetTouch(0).fingerId, 3);
        EXPECT_EQ(input.GetTouch(0).position, glm::vec2(100, 200));
        EXPECT_EQ(NextFrame(), "S");
        // Two moves in one frame make one Moved with their sum.
        input.TouchMove(3, {110, 200});
        input.TouchMove(3, {130, 190});
        EXPECT_EQ(NextFrame(), "M");
        EXPECT_EQ(input.GetTouch(0).position, glm::vec2(130, 190));
        // Measured from where the finger was in the last frame: (130, 190) - (100, 200), not from
        // the first move's (110, 200).
        EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(30, -10));
        EXPECT_EQ(NextFrame(), "S");
        EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(0, 0));
        if (c.cancel) {
            input.TouchCancel(3);
        } else {
            input.TouchUp(3, {140, 190});
        }
        EXPECT_EQ(NextFrame(), std::string(1, c.last));
        // A cancel carries no position, so the touch ends where it was last seen; an up brings its
        // own.
        EXPECT_EQ(input.GetTouch(0).position, c.cancel ? glm::vec2(130, 190) : glm::vec2(140, 190));
        EXPECT_EQ(NextFrame(), "");
        EXPECT_EQ(input.TouchCount(), 0);
    }
}

TEST_F(InputSystemTest, EventsThatWouldHideAPhaseWaitForTheNextFrame) {
    // A quick tap: down, move and up before one frame: it still begins, then ends.
    input.TouchDown(0, {10, 10});
    input.TouchMove(0, {20, 10});
    input.TouchUp(0, {30, 10});
    EXPECT_EQ(NextFrame(), "B");
    // Neither the move nor the up shows yet, so the position is still that of the down.
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(10, 10));
    EXPECT_EQ(NextFrame(), "E");
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(30, 10));
    // The waiting move and the up share one frame: x goes 10, 20, 30, which adds up to a delta of
    // 20.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(20, 0));

    // The same finger down again in the frame it ended: a new touch begins the frame after.
    input.TouchDown(0, {50, 50});
    EXPECT_EQ(NextFrame(), "B");
    input.TouchUp(0, {50, 50});
    input.TouchDown(0, {60, 60});
    EXPECT_EQ(NextFrame(), "E");
    EXPECT_EQ(NextFrame(), "B");
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(60, 60));
}

TEST_F(InputSystemTest, TwoFingersAreTwoTouchesInTheOrderTheyWentDown) {
    input.TouchDown(7, {100, 100});
    EXPECT_EQ(NextFrame(), "B");
    input.TouchDown(2, {300, 100});
    input.TouchMove(7, {120, 100});
    // Finger 7 stays at index 0 although 2 is the smaller id.
    EXPECT_EQ(NextFrame(), "MB");
    EXPECT_EQ(input.GetTouch(0).fingerId, 7);
    EXPECT_EQ(input.GetTouch(1).fingerId, 2);
    input.TouchUp(7, {120, 100});
    EXPECT_EQ(NextFrame(), "ES");
    // Once finger 7's last frame is over, finger 2 slides from index 1 to 0, so an index does not
    // identify a finger from frame to frame.
    EXPECT_EQ(NextFrame(), "S");
    EXPECT_EQ(input.GetTouch(0).fingerId, 2);
    EXPECT_TRUE(input.IsFingerDown(2));
    EXPECT_FALSE(input.IsFingerDown(7));
}

// The game's reading of a swipe: with exactly one touch, a drag from where it began of more than
// 0.01 of the screen width fires one action; the touch's end stops watching it.
class SwipeReader {
public:
    std::vector<std::string> actions;
    // The highest count seen in one frame; above 1 would mean that two queued swipes overlapped.
    int maxTouches = 0;

    void Read(const InputSystem& input) {
        maxTouches = std::max(maxTouches, input.TouchCount());
        if (input.TouchCount() != 1) return;
        const Touch& touch = input.GetTouch(0);
        // Looked at before the phase, so a drag that passes the threshold in its last frame still
        // fires before Ended clears the flag.
        if (m_Swiping) {
            // Both axes are divided by the width, so the threshold is the same number of pixels
            // either way: 12.8 on a screen 1280 wide.
            glm::vec2 d = (touch.position - m_Start) / static_cast<float>(input.ScreenWidth());
            if (glm::length(d) > 0.01f) {
                if (std::abs(d.y) > std::abs(d.x)) {
                    // Screen y grows upwards, so an upward swipe has a positive d.y.
                    actions.push_back(d.y >= 0 ? "jump" : "slide");
                } else {
                    actions.push_back(d.x < 0 ? "left" : "right");
                }
                // One action per touch: further dragging is ignored until another touch begins.
                m_Swiping = false;
            }
        }
        if (touch.phase == TouchPhase::Began) {
            m_Start = touch.position;
            m_Swiping = true;
        } else if (touch.phase == TouchPhase::Ended) {
            m_Swiping = false;
        }
    }

private:
    glm::vec2 m_Start{0.0f};
    bool m_Swiping = false;
};

TEST_F(InputSystemTest, EachSyntheticSwipeIsOneClearSwipeAndQueuedOnesPlayInTurn) {
    // Landscape, then portrait, on the same input system, so the first round must have drained its
    // queue before the second starts.
    for (glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(720, 1280)}) {
        input.SetScreenSize(screen.x, screen.y);
        SwipeReader reader;
        input.QueueSwipe(SwipeDirection::Left);
        input.QueueSwipe(SwipeDirection::Up);
        input.QueueSwipe(SwipeDirection::Right);
        input.QueueSwipe(SwipeDirection::Down);
        EXPECT_EQ(input.SwipeFramesLeft(), 4 * InputSystem::k_SwipeFrames);
        float longest = 0.0f;
        // Twenty frames have to cover all four swipes and the disappearance of the last touch, or
        // the closing checks on both counts fail.
        for (int frame = 0; frame < 20; ++frame) {
            Frames(1);
            reader.Read(input);
            if (input.TouchCount() == 1) {
                const Touch& touch = input.GetTouch(0);
                glm::vec2 centre(screen.x * 0.5f, screen.y * 0.5f);
                // The distance from the centre in screen widths, the unit the reader's threshold
                // uses.
                longest = std::max(longest, glm::length(touch.position - centre) / static_cast<float>(screen.x));
                EXPECT_TRUE(glm::all(glm::greaterThanEqual(touch.position, glm::vec2(0.0f))));
                EXPECT_TRUE(glm::all(glm::lessThanEqual(touch.position, glm::vec2(screen))));
            }
        }
        EXPECT_EQ(reader.actions, (std::vector<std::string>{"left", "jump", "right", "slide"}));
        EXPECT_EQ(reader.maxTouches, 1);
        EXPECT_GT(longest, 0.05f);  // far past the game's 0.01
        EXPECT_EQ(input.TouchCount(), 0);
        EXPECT_EQ(input.SwipeFramesLeft(), 0);
    }
}

TEST_F(InputSystemTest, NonsenseFromASourceIsRefusedWithALogLine) {
    input.TouchDown(0, {NAN, 3});
    input.SetScreenSize(0, 720);
    EXPECT_EQ(NextFrame(), "");
    // A refused size leaves the former one in place.
    EXPECT_EQ(input.ScreenWidth(), 1280);
    // There is no touch at index 0 here. The call still returns something readable and logs, which
    // makes the third error after the NaN position and the zero width.
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(log().Count(LogLevel::Error), 3u);
}

} // namespace
