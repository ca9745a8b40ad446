/*
 * Checks clips whose samples come from a recipe function that runs on first request instead of at
 * construction. Length and frame count are answered from the promised format alone, and the recipe
 * runs once even when two threads ask together. A recipe that returns the wrong number of samples
 * is replaced by zeros of the promised length.
 */
#include "audio/AudioClip.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace platform;

namespace {

TEST(AudioClipTest, ADeferredClipKnowsItsLengthAtOnceAndMakesItsSamplesOnceForWhoeverAsksFirst) {
    std::atomic<int> made{0};
    // Two channels of 500 frames promise 1000 interleaved samples, and 500 frames at 1000 per
    // second last 0.5 s.
    auto clip = AudioClip::Deferred("Tune", 2, 1000, 500, [&made] {
        ++made;
        return std::vector<float>(1000, 0.25f);
    });
    EXPECT_FALSE(clip->IsReady());
    EXPECT_EQ(clip->FrameCount(), 500u);
    EXPECT_DOUBLE_EQ(clip->LengthSeconds(), 0.5);
    EXPECT_EQ(made, 0);

    // Two threads asking at once: one makes, the other waits for the same samples.
    const std::vector<float>* seen[2] = {};
    std::thread other([&] { seen[0] = &clip->Samples(); });
    seen[1] = &clip->Samples();
    // Joining first makes it safe to read seen[0], which the other thread writes without a lock.
    other.join();
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(clip->IsReady());
    EXPECT_EQ(seen[0], seen[1]);
    ASSERT_EQ(clip->Samples().size(), 1000u);
    EXPECT_FLOAT_EQ(clip->Samples()[999], 0.25f);
}

TEST(AudioClipTest, ARecipeThatMakesTheWrongCountIsSilenceOfThePromisedLength) {
    // None, too few and too many against the 5 samples promised.
    for (size_t count : {0u, 3u, 7u}) {
        auto clip = AudioClip::Deferred("Bad", 1, 1000, 5, [count] { return std::vector<float>(count, 1.0f); });
        ASSERT_EQ(clip->Samples().size(), 5u) << count;
        for (float sample : clip->Samples()) EXPECT_EQ(sample, 0.0f);
    }
    // Unusable formats are silent clips of length 0, as for clips made at once.
    EXPECT_EQ(AudioClip::Deferred("Three", 3, 1000, 5, [] { return std::vector<float>(15); })->FrameCount(), 0u);
    EXPECT_EQ(AudioClip::Deferred("None", 1, 1000, 5, nullptr)->FrameCount(), 0u);
}

} // namespace
