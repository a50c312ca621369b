/*
 * Runs a table of prices through get32HexDisplay, which splits a price into whole units, 32nds of
 * a unit and a reduced fraction of one 32nd, and compares all the outputs with the expected parts.
 */
#include "commonhelper/PriceIn32nds.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

TEST(PriceIn32nds, SplitsAPriceIntoUnits32ndsAndAFractionOfOne)
{
    constexpr double k64th = 1.0 / 64;
    constexpr double k128th = 1.0 / 128;
    // For 110.515625 the remainder 0.515625 times 32 is 16.5, so the parts are 110, 16 and 1/2.
    // With no tick there is no fraction to carry the half, and 16.5 rounds to 17. The value 99.99
    // is 3199.68 ticks of 1/32, which rounds to 3200 and so to 100.
    const struct {
        const char* what;
        double value;
        double tick;
        bool bOk;
        int whole;
        int thirtySeconds;
        int numerator;
        int denominator;
    } cases[] = {
        {"on a whole 32nd", 110.5, k64th, true, 110, 16, 0, 0},
        {"a half of a 32nd", 110.515625, k64th, true, 110, 16, 1, 2},
        {"a quarter", 106.2578125, k128th, true, 106, 8, 1, 4},
        {"two quarters are a half", 106.265625, k128th, true, 106, 8, 1, 2},
        {"three quarters", 106.2734375, k128th, true, 106, 8, 3, 4},
        {"a whole unit", 112.0, k64th, true, 112, 0, 0, 0},
        {"off the grid rounds to the tick", 99.99, 1.0 / 32, true, 100, 0, 0, 0},
        {"a coarse tick gives whole 32nds", 5431.25, 0.25, true, 5431, 8, 0, 0},
        {"no tick gives whole 32nds", 110.515625, 0.0, true, 110, 17, 0, 0},
        {"a negative value keeps its sign in the whole part", -2.5, k64th, true, -2, 16, 0, 0},
        {"between -1 and 0 the whole part cannot", -0.515625, k64th, true, 0, 16, 1, 2},
        {"a 32nd divides at most 256 ways", 1.0 / 512, 1e-9, true, 0, 0, 1, 16},
        {"no value", DBL_MAX, k64th, false, 0, 0, 0, 0},
        {"not a number", std::nan(""), k64th, false, 0, 0, 0, 0},
        {"beyond the int range", 3e9, k64th, false, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The outputs start at -1 so that the refused cases prove that zeros were written, not
        // merely left alone.
        int whole = -1;
        int thirtySeconds = -1;
        QY::STFraction fraction{-1, -1};
        EXPECT_EQ(QY::get32HexDisplay(c.value, c.tick, whole, thirtySeconds, fraction), c.bOk);
        EXPECT_EQ(whole, c.whole);
        EXPECT_EQ(thirtySeconds, c.thirtySeconds);
        EXPECT_EQ(fraction.numerator, c.numerator);
        EXPECT_EQ(fraction.denominator, c.denominator);
        EXPECT_EQ(fraction.isZero(), c.numerator == 0);
    }
}

} // namespace
