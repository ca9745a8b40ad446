/*
 * Checks how InputSystem turns reported keys into presses or swipes, and that key names convert
 * both ways. A KeyDown takes effect in the next frame, so the tests report a key, run a frame and
 * then ask. In swipe mode a direction key becomes a touch that lasts several frames instead of a
 * press.
 */
#include "input/InputSystem.h"
#include "input/Key.h"
#include "support/EngineTest.h"

#include <memory>

using namespace platform;

namespace {

class KeyTest : public testing_support::EngineTest {
protected:
    KeyTest() : input(engine().AddSystem(std::make_unique<InputSystem>())) {}

    InputSystem& input;
};

TEST_F(KeyTest, EveryKeyHasANameThatReadsBackInAnyLetterCase) {
    // Walks the enum by value from 0 to ShiftTab, so a key added after ShiftTab would go unchecked
    // here.
    for (int i = 0; i <= static_cast<int>(Key::ShiftTab); ++i) {
        auto key = static_cast<Key>(i);
        std::string name(KeyName(key));
        EXPECT_EQ(KeyFromName(name), key) << name;
        std::string lower;
        // The cast to unsigned char is needed because tolower is undefined for negative char
        // values.
        for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(KeyFromName(lower), key) << lower;
    }
    EXPECT_EQ(KeyName(Key::P), "P");
    EXPECT_EQ(KeyName(Key::PadStart), "PadStart");
    EXPECT_EQ(KeyFromName("shift+tab"), Key::ShiftTab);
    // Names must match whole: the bare prefix "Pad" and "Left " with its trailing space are both
    // refused.
    for (const char* unknown : {"", "Esc", "PP", "Pad", "F1", "Left "}) EXPECT_FALSE(KeyFromName(unknown)) << unknown;
}

TEST_F(KeyTest, APressCountsForTheNextFrameOnlyOnceAndUntilItIsTaken) {
    input.KeyDown(Key::Escape);
    EXPECT_FALSE(input.WasPressed(Key::Escape)) << "reported presses wait for the next frame";
    // Reported twice before the frame, yet a single TakeKey below clears it. P stays pressed until
    // the next frame drops it untaken.
    input.KeyDown(Key::Escape);
    input.KeyDown(Key::P);
    Frames(1);
    EXPECT_TRUE(input.WasPressed(Key::Escape));
    EXPECT_TRUE(input.WasPressed(Key::P));
    EXPECT_FALSE(input.WasPressed(Key::Enter));
    input.TakeKey(Key::Escape);
    EXPECT_FALSE(input.WasPressed(Key::Escape));
    EXPECT_TRUE(input.AnyKeyPressed());
    Frames(1);
    EXPECT_FALSE(input.WasPressed(Key::P));
    EXPECT_FALSE(input.AnyKeyPressed());
}

TEST_F(KeyTest, DirectionKeysAreSwipesOnlyWhileAskedForAndOtherKeysStayPresses) {
    struct Case {
        Key key;
        std::optional<SwipeDirection> swipe;
    };
    const Case cases[] = {
        {Key::Left, SwipeDirection::Left},   {Key::A, SwipeDirection::Left},       {Key::PadLeft, SwipeDirection::Left},
        {Key::Right, SwipeDirection::Right}, {Key::D, SwipeDirection::Right},      {Key::PadRight, SwipeDirection::Right},
        {Key::Up, SwipeDirection::Up},       {Key::W, SwipeDirection::Up},         {Key::Space, SwipeDirection::Up},
        {Key::PadUp, SwipeDirection::Up},    {Key::PadA, SwipeDirection::Up},      {Key::Down, SwipeDirection::Down},
        {Key::S, SwipeDirection::Down},      {Key::PadDown, SwipeDirection::Down}, {Key::PadB, SwipeDirection::Down},
        {Key::Escape, std::nullopt},         {Key::P, std::nullopt},               {Key::E, std::nullopt},
        {Key::Enter, std::nullopt},          {Key::PadStart, std::nullopt},        {Key::PadX, std::nullopt},
    };
    for (bool swipes : {false, true}) {
        input.SetKeysAreSwipes(swipes);
        for (const Case& c : cases) {
            // SwipeOf gives the same direction in both modes; the mode decides only whether the
            // key acts as a swipe.
            EXPECT_EQ(InputSystem::SwipeOf(c.key), c.swipe) << KeyName(c.key);
            input.KeyDown(c.key);
            Frames(1);
            bool swiped = swipes && c.swipe.has_value();
            EXPECT_EQ(input.WasPressed(c.key), !swiped) << KeyName(c.key) << " " << swipes;
            EXPECT_EQ(input.TouchCount(), swiped ? 1 : 0) << KeyName(c.key) << " " << swipes;
            // Lets the drag finish before the next key; a touch still down would spoil the next
            // TouchCount.
            Frames(InputSystem::k_SwipeFrames);
        }
    }
    // A swipe key drags the way it names.
    input.KeyDown(Key::Left);
    // Swipe mode is still on from the loop's last pass. Three frames in, the touch is still down
    // and already left of the screen's middle.
    Frames(3);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_LT(input.GetTouch(0).position.x, static_cast<float>(input.ScreenWidth()) * 0.5f);
}

} // namespace
