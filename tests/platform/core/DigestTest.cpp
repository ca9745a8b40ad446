/*
 * Checks a 64-bit running digest against published values and shows which differences in the input
 * must change it. Calls chain, so the result depends on everything added and on its order.
 */
#include "core/Digest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::Digest;

TEST(DigestTest, BytesGiveTheStandardSixtyFourBitDigest) {
    // FNV-1a's published test values.
    EXPECT_EQ(Digest().Value(), 0xcbf29ce484222325ull);
    EXPECT_EQ(Digest().Add(std::string_view("a")).Value(), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(Digest().Add(std::string_view("foobar")).Value(), 0x85944171f73967e8ull);
    // Leading zeros are kept, so the text is 16 digits long.
    EXPECT_EQ(Digest::Hex(0x00ab000000000001ull), "00ab000000000001");
}

TEST(DigestTest, OrderBoundariesAndFloatBitsAllCount) {
    auto of = [](auto fill) {
        Digest digest;
        fill(digest);
        return digest.Value();
    };
    EXPECT_NE(of([](Digest& d) { d.Add(1).Add(2); }), of([](Digest& d) { d.Add(2).Add(1); }));
    // Both sides spell "abc", so AddText must also count where one text ends.
    EXPECT_NE(of([](Digest& d) { d.AddText("ab").AddText("c"); }), of([](Digest& d) { d.AddText("a").AddText("bc"); }));
    // The two zeros compare equal as floats and differ only in the sign bit.
    EXPECT_NE(of([](Digest& d) { d.Add(0.0f); }), of([](Digest& d) { d.Add(-0.0f); }));
    EXPECT_NE(of([](Digest& d) { d.Add(1.0f); }), of([](Digest& d) { d.Add(std::nextafter(1.0f, 2.0f)); }));
    EXPECT_EQ(of([](Digest& d) { d.Add(0.5).AddText("x"); }), of([](Digest& d) { d.Add(0.5).AddText("x"); }));
}

} // namespace
