/*
 * Steps the loading text through its dots with frames of a chosen length, checking that it changes
 * only after more than half a second of game time.
 */
#include "flow/Preloader.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "support/EngineTest.h"

using namespace platform;

namespace {

class PreloaderTest : public testing_support::EngineTest {
protected:
    PreloaderTest() {
        SceneObject& overlay = engine().CreateObject("Preloader");
        text = &engine().CreateObject("Loading", overlay).AddComponent<Text>("Loading");
        overlay.AddComponent<Preloader>().loadingTxt = text;
    }

    // Frames of an eighth of a second: half a second is exactly four of them.
    void Eighths(int count) {
        for (int i = 0; i < count; ++i) engine().RunFrame(0.125f);
    }

    Text* text = nullptr;
};

TEST_F(PreloaderTest, TheTextMovesOnAfterMoreThanHalfASecondAndCyclesThroughTheFrames) {
    Eighths(4);  // exactly half a second: not yet
    EXPECT_EQ(text->GetText(), "Loading");
    const char* expected[] = {"Loading .", "Loading ..", "Loading ...", "Loading", "Loading ."};
    for (const char* frame : expected) {
        Eighths(1);
        EXPECT_EQ(text->GetText(), frame);
        // The change above came on the fifth eighth, at 0.625 s. Four more reach only 0.5 s if the
        // wait starts again from zero; carrying over the extra 0.125 s would change the text here.
        Eighths(4);
        EXPECT_EQ(text->GetText(), frame);
    }
}

TEST_F(PreloaderTest, StoppedGameTimeHoldsTheText) {
    engine().SetTimeScale(0.0f);
    Frames(100);
    EXPECT_EQ(text->GetText(), "Loading");
}

} // namespace
