/*
 * Checks how a window placement is kept in the settings store and fitted to the displays. Remember
 * writes it under "window." keys, Remembered reads it back with a fallback for what is absent or
 * makes no sense, and FittedTo adjusts it to a list of display areas. Neither a window nor an
 * engine is needed.
 */
#include "settings/SettingsStore.h"
#include "window/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

using platform::SettingsStore;
using platform::WindowPlacement;

// No position stands for a centred window.
WindowPlacement Window(int width, int height, std::optional<glm::ivec2> position = std::nullopt, bool fullscreen = false) {
    WindowPlacement placement;
    placement.width = width;
    placement.height = height;
    placement.position = position;
    placement.fullscreen = fullscreen;
    return placement;
}

// Compared field by field, so that a failure names the value that differs.
void ExpectPlacement(const WindowPlacement& actual, const WindowPlacement& expected) {
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
    EXPECT_EQ(actual.position, expected.position);
    EXPECT_EQ(actual.fullscreen, expected.fullscreen);
}

TEST(WindowPlacementTest, ARememberedPlacementComesBackUnderKeysOfItsOwn) {
    SettingsStore store;
    store.SetInt("coins", 12);
    WindowPlacement fallback = Window(1280, 720);
    ExpectPlacement(WindowPlacement::Remembered(store, fallback), fallback);

    // The negative x must come back as a real corner, not be taken for a missing one.
    Window(1000, 640, glm::ivec2(-200, 80), true).Remember(store);
    ExpectPlacement(WindowPlacement::Remembered(store, fallback), Window(1000, 640, glm::ivec2(-200, 80), true));
    EXPECT_EQ(store.GetInt("coins"), 12);
    EXPECT_EQ(store.GetInt("window.width"), 1000);
    // A centred window forgets the corner it had; deleting the saved game forgets all of it.
    Window(1000, 640).Remember(store);
    // Were the old keys left in the store, the centred window would come back at (-200, 80).
    EXPECT_FALSE(store.HasKey("window.x"));
    ExpectPlacement(WindowPlacement::Remembered(store, fallback), Window(1000, 640));
    store.DeleteAll();
    ExpectPlacement(WindowPlacement::Remembered(store, fallback), fallback);
}

TEST(WindowPlacementTest, RememberedValuesThatMakeNoSenseAreNotTaken) {
    // Size, corner and fullscreen are judged apart, the first two as pairs. A width of 0 brings
    // the fallback's 1280 x 720, height included, while the corner (10, 20) stays; without
    // window.y the corner goes and 900 x 500 stays. Fullscreen is taken only as an integer, and 7
    // counts as on.
    const struct {
        const char* name;
        void (*edit)(SettingsStore&);
        WindowPlacement expected;
    } cases[] = {
        {"a width of 0", [](SettingsStore& s) { s.SetInt("window.width", 0); }, Window(1280, 720, glm::ivec2(10, 20))},
        {"a height past any display", [](SettingsStore& s) { s.SetInt("window.height", 100000); }, Window(1280, 720, glm::ivec2(10, 20))},
        {"a width that is text", [](SettingsStore& s) { s.SetString("window.width", "wide"); }, Window(1280, 720, glm::ivec2(10, 20))},
        {"half a corner", [](SettingsStore& s) { s.DeleteKey("window.y"); }, Window(900, 500)},
        {"fullscreen as a float", [](SettingsStore& s) { s.SetFloat("window.fullscreen", 1.0f); }, Window(900, 500, glm::ivec2(10, 20))},
        {"any other fullscreen number", [](SettingsStore& s) { s.SetInt("window.fullscreen", 7); }, Window(900, 500, glm::ivec2(10, 20), true)},
    };
    // Each case starts from a new store with a good placement, so the one edit alone accounts for
    // the result.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsStore store;
        Window(900, 500, glm::ivec2(10, 20)).Remember(store);
        c.edit(store);
        ExpectPlacement(WindowPlacement::Remembered(store, Window(1280, 720)), c.expected);
    }
}

TEST(WindowPlacementTest, AnUnchangedPlacementWritesNothing) {
    SettingsStore store;
    Window(900, 500, glm::ivec2(10, 20)).Remember(store);
    ASSERT_TRUE(store.HasUnflushedChanges());
    // After the flush nothing is pending, so a change seen later can only come from the next
    // Remember.
    store.Flush();
    Window(900, 500, glm::ivec2(10, 20)).Remember(store);
    EXPECT_FALSE(store.HasUnflushedChanges());
    Window(901, 500, glm::ivec2(10, 20)).Remember(store);
    EXPECT_TRUE(store.HasUnflushedChanges());
}

TEST(WindowPlacementTest, APlacementIsFittedToTheDisplaysThereAreNow) {
    // The second display covers x from 1920 to 3200. A corner at x = 2000 is on it, so 1600 x 1200
    // shrinks to 1280 x 1000 and the corner stays; x = 3500 is on neither, so the corner is
    // dropped and the size kept. A window at x = -10 and 800 wide still reaches x = 790 on the
    // first display and is left alone.
    const std::vector<WindowPlacement::Area> displays{{0, 0, 1920, 1050}, {1920, 0, 1280, 1000}};
    const struct {
        const char* name;
        WindowPlacement asked;
        WindowPlacement fitted;
    } cases[] = {
        {"one that fits", Window(1280, 720, glm::ivec2(100, 100)), Window(1280, 720, glm::ivec2(100, 100))},
        {"centred", Window(1280, 720), Window(1280, 720)},
        {"on the second display, larger than it", Window(1600, 1200, glm::ivec2(2000, 10)), Window(1280, 1000, glm::ivec2(2000, 10))},
        {"on a display that was unplugged", Window(1280, 720, glm::ivec2(3500, 100)), Window(1280, 720)},
        {"with only its corner off the left edge", Window(800, 600, glm::ivec2(-10, 40)), Window(800, 600, glm::ivec2(-10, 40))},
        {"centred and larger than the first display", Window(4000, 3000, std::nullopt, true), Window(1920, 1050, std::nullopt, true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPlacement(c.asked.FittedTo(displays), c.fitted);
    }
    // With no display known, nothing is changed.
    ExpectPlacement(Window(4000, 3000, glm::ivec2(-5000, 0)).FittedTo({}), Window(4000, 3000, glm::ivec2(-5000, 0)));
}

} // namespace
