// Every easing curve at known points, against values worked out from its formula by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using engine::Ease;

namespace {

// Evaluates easing curves at fixed times and compares them with a table holding one row per curve.
// The first test walks the rows, then walks the enum's numbers to find a curve that has no row, so
// leaving one out of the table fails as loudly as a wrong value. The second test leaves the table
// aside and feeds in times below 0, above 1 and not-a-number. A new curve therefore needs its own
// row here.
struct EaseCase {
  Ease ease;
  float at0, at25, at50, at100;
};

// Middle columns: the curve at t = 0.25 and 0.5, e.g. OutCubic(0.25) = 1 - 0.75^3,
// InOutQuart(0.25) = 8 x 0.25^4, InExpo(0.25) = 2^-7.5, OutCirc(0.25) = sqrt(7) / 4,
// InBack(0.5) = 2.70158 / 8 - 1.70158 / 4, OutBounce(0.25) = 7.5625 / 16.
const EaseCase kCases[] = {
    {Ease::Linear, 0, 0.25f, 0.5f, 1},
    {Ease::InSine, 0, 0.0761205f, 0.2928932f, 1},       // 1 - cos(pi/8), 1 - cos(pi/4)
    {Ease::OutSine, 0, 0.3826834f, 0.7071068f, 1},      // sin(pi/8), sin(pi/4)
    {Ease::InOutSine, 0, 0.1464466f, 0.5f, 1},          // (1 - cos(pi/4)) / 2
    {Ease::InQuad, 0, 0.0625f, 0.25f, 1},
    {Ease::OutQuad, 0, 0.4375f, 0.75f, 1},
    {Ease::InOutQuad, 0, 0.125f, 0.5f, 1},
    {Ease::InCubic, 0, 0.015625f, 0.125f, 1},
    {Ease::OutCubic, 0, 0.578125f, 0.875f, 1},
    {Ease::InOutCubic, 0, 0.0625f, 0.5f, 1},
    {Ease::InQuart, 0, 0.00390625f, 0.0625f, 1},
    {Ease::OutQuart, 0, 0.68359375f, 0.9375f, 1},
    {Ease::InOutQuart, 0, 0.03125f, 0.5f, 1},
    {Ease::InQuint, 0, 0.0009765625f, 0.03125f, 1},
    {Ease::OutQuint, 0, 0.7626953f, 0.96875f, 1},
    {Ease::InOutQuint, 0, 0.015625f, 0.5f, 1},
    {Ease::InExpo, 0, 0.0055243f, 0.03125f, 1},         // 2^-7.5, 2^-5
    {Ease::OutExpo, 0, 0.8232233f, 0.96875f, 1},        // 1 - 2^-2.5, 1 - 2^-5
    {Ease::InOutExpo, 0, 0.015625f, 0.5f, 1},           // 2^-5 / 2
    {Ease::InCirc, 0, 0.0317542f, 0.1339746f, 1},       // 1 - sqrt(15/16), 1 - sqrt(3/4)
    {Ease::OutCirc, 0, 0.6614378f, 0.8660254f, 1},      // sqrt(7)/4, sqrt(3)/2
    {Ease::InOutCirc, 0, 0.0669873f, 0.5f, 1},          // (1 - sqrt(3/4)) / 2
    {Ease::InBack, 0, -0.0641366f, -0.0876975f, 1},     // dips below 0 before it goes
    {Ease::OutBack, 0, 0.8174097f, 1.0876975f, 1},      // overshoots past 1
    {Ease::InOutBack, 0, -0.0996818f, 0.5f, 1},
    {Ease::InElastic, 0, -0.0055243f, -0.015625f, 1},   // -2^-7.5 sin(-5.5 pi), -2^-5
    {Ease::OutElastic, 0, 0.9116117f, 1.015625f, 1},    // 1 - 2^-2.5 / 2, 1 + 2^-6
    {Ease::InOutElastic, 0, 0.0119694f, 0.5f, 1},
    {Ease::InBounce, 0, 0.02734375f, 0.234375f, 1},     // 1 - OutBounce(0.75)
    {Ease::OutBounce, 0, 0.47265625f, 0.765625f, 1},    // 7.5625 / 16; 0.75 + 7.5625 / 484
    {Ease::InOutBounce, 0, 0.1171875f, 0.5f, 1},        // (1 - OutBounce(0.5)) / 2
};

}  // namespace

TEST(Ease, EveryCurveAtKnownPoints) {
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(engine::EaseName(c.ease));
    EXPECT_NEAR(engine::EaseValue(c.ease, 0.0f), c.at0, 1e-6f);
    // The middle columns are rounded to about seven decimals, so they get twice the tolerance of
    // the two ends.
    EXPECT_NEAR(engine::EaseValue(c.ease, 0.25f), c.at25, 2e-6f);
    EXPECT_NEAR(engine::EaseValue(c.ease, 0.5f), c.at50, 2e-6f);
    EXPECT_NEAR(engine::EaseValue(c.ease, 1.0f), c.at100, 1e-6f);
  }
  // InOutBounce must stay the last enumerator: a curve added after it would escape this search
  // unless the bound moves too.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    bool listed = false;
    for (const EaseCase& c : kCases) listed = listed || static_cast<int>(c.ease) == e;
    EXPECT_TRUE(listed) << engine::EaseName(static_cast<Ease>(e)) << " has no row";
  }
}

TEST(Ease, TimeOutsideTheUnitIsClamped) {
  // Without clamping, OutBack at -0.5 would be 1 - 2.70158 x 3.375 + 1.70158 x 2.25, about -4.29.
  // The comparison is exact because a clamped time has to land on the very end of the curve.
  EXPECT_EQ(engine::EaseValue(Ease::OutBack, -0.5f), 0.0f);
  // The elastic formula carried on to 1.5 would give -2^5 x 0.5 = -16.
  EXPECT_EQ(engine::EaseValue(Ease::InElastic, 1.5f), 1.0f);
  // Comparisons with not-a-number are false, so a plain below-0 or above-1 check would let it
  // through; it has to count as time 0.
  EXPECT_EQ(engine::EaseValue(Ease::InQuad, std::nanf("")), 0.0f);
}
