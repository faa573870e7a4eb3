/*
 * Fixes the text that the maths types print, as seen through GoogleTest's PrintToString. Each row
 * holds the printed form beside the exact string wanted, so the number of decimals, the labels and
 * the line ends all count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"

namespace engine {
namespace {

using ::testing::PrintToString;

// What a failed assertion shows: GoogleTest prints through operator<<.
TEST(PrintTest, EachTypePrintsLikeTheEngine) {
    struct Case {
        std::string Printed, Expected;
    };
    // Small negatives that round to zero lose their sign: -0.001 prints as 0.00. The Color row
    // leaves out alpha and gets 1.000. A matrix prints one row per line, with tabs between the
    // numbers and a newline after the last row too.
    const std::vector<Case> cases = {
        {PrintToString(Vector3(1, 2, 3)), "(1.00, 2.00, 3.00)"},
        {PrintToString(Vector3(-0.001f, 0.004f, 2.5f)), "(0.00, 0.00, 2.50)"},
        {PrintToString(Vector2(1.234f, -5.678f)), "(1.23, -5.68)"},
        {PrintToString(Vector4(1, 2, 3, 4)), "(1.00, 2.00, 3.00, 4.00)"},
        {PrintToString(Vector3(std::nanf(""), Mathf::Infinity, Mathf::NegativeInfinity)),
         "(NaN, Infinity, -Infinity)"},
        {PrintToString(Quaternion::Identity), "(0.00000, 0.00000, 0.00000, 1.00000)"},
        {PrintToString(Quaternion::Euler(0, 90, 0)), "(0.00000, 0.70711, 0.00000, 0.70711)"},
        {PrintToString(Color(1, 0.5f, 0)), "RGBA(1.000, 0.500, 0.000, 1.000)"},
        {PrintToString(Rect(1, 2, 3, 4)), "(x:1.00, y:2.00, width:3.00, height:4.00)"},
        {PrintToString(Matrix4x4::Translate({1, 2, 3})),
         "1.00000\t0.00000\t0.00000\t1.00000\n"
         "0.00000\t1.00000\t0.00000\t2.00000\n"
         "0.00000\t0.00000\t1.00000\t3.00000\n"
         "0.00000\t0.00000\t0.00000\t1.00000\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Printed, c.Expected);
    // ToString gives the same text as the stream operator.
    EXPECT_EQ(Vector3(1, 2, 3).ToString(), "(1.00, 2.00, 3.00)");
}

}  // namespace
}  // namespace engine
