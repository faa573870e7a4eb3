/*
 * Checks how a debug option turns text into a typed value: it parses, checks the range and stores,
 * and it gives an error message when it refuses. A table of cases feeds one parameterised test,
 * where each case binds a fresh value holder to an option through getter and setter lambdas, tries
 * a single set and reads the result back as text. A separate test covers options without a setter
 * and buttons, which hold no value.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

#include "engine/debug/DebugOption.h"

namespace engine::test {
namespace {

// One holder of every value type, so a case can read back what a set stored.
struct Values {
    // A refused case must still show these starting values, so the table's expected texts "false",
    // "5", "1.5" and "2.5" depend on them. Changing one here means changing its refused rows too.
    bool Flag = false;
    int Whole = 5;
    float Single = 1.5f;
    double Wide = 2.5;
    std::string Text = "old";
};

// The lambdas refer to the caller's Values, which must therefore outlive the returned option. A
// new value type needs its own case here, since option stays null without one.
std::shared_ptr<DebugOption> Make(DebugValueType type, Values& values, bool ranged) {
    std::shared_ptr<DebugOption> option;
    switch (type) {
        case DebugValueType::Bool:
            option = DebugOption::View<bool>(
                "Flag", [&] { return values.Flag; }, [&](bool v) { values.Flag = v; });
            break;
        case DebugValueType::Int:
            option = DebugOption::View<int>(
                "Whole", [&] { return values.Whole; }, [&](int v) { values.Whole = v; });
            break;
        case DebugValueType::Float:
            option = DebugOption::View<float>(
                "Single", [&] { return values.Single; }, [&](float v) { values.Single = v; });
            break;
        case DebugValueType::Double:
            option = DebugOption::View<double>(
                "Wide", [&] { return values.Wide; }, [&](double v) { values.Wide = v; });
            break;
        case DebugValueType::Text:
            option = DebugOption::View<std::string>(
                "Text", [&] { return values.Text; }, [&](std::string v) { values.Text = std::move(v); });
            break;
    }
    // Both ends belong to the range: the table accepts 10 and 0 but refuses 11 and -1. Only
    // numeric cases ask for a range.
    if (ranged) option->SetRange(0, 10);
    return option;
}

struct SetCase {
    DebugValueType Type;
    bool Ranged;
    const char* Input;
    bool Accepted;
    // After an accepted set this is the value formatted again, not the input echoed: "+7" reads
    // back as "7" and "ON" as "true".
    const char* Shown;  // ValueText after the attempt
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of SetCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const SetCase& c, std::ostream* os) {
    *os << static_cast<int>(c.Type) << (c.Ranged ? " ranged \"" : " \"") << c.Input << '"';
}

class DebugOptionSet : public ::testing::TestWithParam<SetCase> {};

TEST_P(DebugOptionSet, ParsesChecksRangeAndStoresOnlyAcceptedValues) {
    const SetCase& c = GetParam();
    Values values;
    auto option = Make(c.Type, values, c.Ranged);
    std::string error;
    EXPECT_EQ(option->TrySet(c.Input, &error), c.Accepted) << c.Input;
    // The string starts empty, so this checks both directions: a refusal must explain itself and a
    // success must leave no message.
    EXPECT_EQ(error.empty(), c.Accepted) << error;
    EXPECT_EQ(option->ValueText(), c.Shown);
}

// The refused rows each probe a different trap. 99999999999 does not fit a 32-bit int, and 1e39 is
// above the float maximum of about 3.4e38 although a double would hold it. NaN compares false
// against both bounds, so a plain "below minimum or above maximum" test would let it through.
// Infinity is refused even without a range. An empty string is an error for an int but a valid
// text value.
INSTANTIATE_TEST_SUITE_P(Cases, DebugOptionSet,
                         ::testing::Values(SetCase{DebugValueType::Bool, false, "true", true, "true"},
                                           SetCase{DebugValueType::Bool, false, "ON", true, "true"},
                                           SetCase{DebugValueType::Bool, false, "1", true, "true"},
                                           SetCase{DebugValueType::Bool, false, "yes please", false, "false"},
                                           SetCase{DebugValueType::Int, false, "-42", true, "-42"},
                                           SetCase{DebugValueType::Int, false, "+7", true, "7"},
                                           SetCase{DebugValueType::Int, false, "3x", false, "5"},
                                           SetCase{DebugValueType::Int, false, "", false, "5"},
                                           SetCase{DebugValueType::Int, false, "2.5", false, "5"},
                                           SetCase{DebugValueType::Int, false, "99999999999", false, "5"},
                                           SetCase{DebugValueType::Int, true, "10", true, "10"},
                                           SetCase{DebugValueType::Int, true, "11", false, "5"},
                                           SetCase{DebugValueType::Int, true, "-1", false, "5"},
                                           SetCase{DebugValueType::Float, false, "0.25", true, "0.25"},
                                           SetCase{DebugValueType::Float, false, "1e39", false, "1.5"},
                                           SetCase{DebugValueType::Float, true, "nan", false, "1.5"},
                                           SetCase{DebugValueType::Float, true, "10.5", false, "1.5"},
                                           SetCase{DebugValueType::Double, false, "1e300", true, "1e+300"},
                                           SetCase{DebugValueType::Double, false, "inf", false, "2.5"},
                                           SetCase{DebugValueType::Double, true, "NaN", false, "2.5"},
                                           SetCase{DebugValueType::Double, true, "0", true, "0"},
                                           SetCase{DebugValueType::Text, false, "two words", true,
                                                   "two words"},
                                           SetCase{DebugValueType::Text, false, "", true, ""}));

TEST(DebugOption, ReadOnlyOptionsAndButtonsRefuseSetsWithoutCallingAnything) {
    // Counting getter calls shows that the refusal is decided before the current value is looked
    // at.
    int reads = 0;
    auto readOnly = DebugOption::View<int>(
        "Count",
        [&] {
            ++reads;
            return 3;
        },
        nullptr);
    std::string error;
    EXPECT_TRUE(readOnly->ReadOnly());
    EXPECT_FALSE(readOnly->TrySet("4", &error));
    EXPECT_NE(error.find("read-only"), std::string::npos);
    EXPECT_EQ(reads, 0);
    EXPECT_FALSE(readOnly->Press());

    int presses = 0;
    auto button = DebugOption::Button("Go", [&] { ++presses; });
    // A button does not report itself as read-only, yet it refuses a set, so ReadOnly alone does
    // not tell whether TrySet can succeed.
    EXPECT_FALSE(button->ReadOnly());
    // The error string still holds the read-only message from above, so its text would prove
    // nothing about this call.
    EXPECT_FALSE(button->TrySet("1", &error));
    EXPECT_FALSE(button->Get().has_value());
    EXPECT_TRUE(button->Press());
    // Exactly one call also shows that the refused TrySet did not trigger the button's action.
    EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace engine::test
