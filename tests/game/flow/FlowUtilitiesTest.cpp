/*
 * Calls the small helpers of the game flow directly, with no engine or scene started. They cover
 * version comparison, reading remote flags and level lists, picking a level by position, layer
 * mask tests, cleaning names for code and the JSON form of the tester lists. The larger input sets
 * sit in tables checked with EXPECT, so one failing row does not hide the rows after it.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "game/flow/AppManager.h"
#include "game/flow/EngineExtensions.h"
#include "game/flow/ExtentionHelpers.h"
#include "game/flow/LevelManager.h"
#include "game/flow/ListExtensions.h"
#include "game/flow/MaxTesters.h"
#include "game/flow/SceneNames.h"
#include "game/flow/Utilities.h"
#include "game/flow/VersionText.h"

namespace game::test {
namespace {

TEST(VersionTextTest, OnlyAStrictlyHigherValidVersionIsNewer) {
    struct Case {
        const char* Latest;
        const char* Installed;
        bool Newer;
    };
    // Parts compare as numbers, so 1.10 beats 1.9. Where one version runs out of parts it ranks
    // lower, even against a zero: 1.2.0 is newer than 1.2, but not the reverse. A single part,
    // five parts, an empty part, a sign, a letter or a leading space makes a version invalid, and
    // an invalid text on either side answers false.
    const Case cases[] = {
        {"1.0.1", "1.0.0", true},   {"1.0.0", "1.0.0", false}, {"0.9.9", "1.0.0", false},
        {"1.2", "1.2.0", false},    {"1.2.0", "1.2", true},    {"1.10", "1.9", true},
        {"2.0.0.1", "2.0.0", true}, {"1", "0.1", false},       {"1.2.3.4.5", "1.0", false},
        {"1.a", "1.0", false},      {"", "1.0", false},        {"1..2", "1.0", false},
        {"1.2.", "1.0", false},     {"-1.2", "1.0", false},    {"2.0", "garbage", false},
        {" 2.0", "1.0", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VersionText::IsNewer(c.Latest, c.Installed), c.Newer) << c.Latest << " vs " << c.Installed;
}

TEST(RemoteBoolTest, TrueTextsMatchIgnoringCaseAndQuotes) {
    // The last text has two quotes before the word and one after it, so quotes need not balance to
    // be stripped.
    for (const char* text : {"1", "true", "TRUE", "t", "Yes", "y", "on", "\"on\"", "\"\"true\""})
        EXPECT_TRUE(AppManager::IsTrueText(text)) << text;
    // Spaces are not trimmed, and 1 is the one number taken as true; 2 is not.
    for (const char* text : {"false", "0", "2", "", "no", "off", "yes!", " true", "truex"})
        EXPECT_FALSE(AppManager::IsTrueText(text)) << text;
}

TEST(LevelListTest, OnlyWholeNumbersSurviveInOrder) {
    struct Case {
        const char* Text;
        std::vector<int> Order;
    };
    // An entry that is not a whole number vanishes instead of turning into 0, which would name a
    // real level. Spaces, tabs and a plus sign around a number are accepted, and 99999999999 is
    // dropped because it does not fit a 32-bit int. Negative entries stay, since they stand for
    // bonus levels.
    const Case cases[] = {
        {"0,1,2,-1,3", {0, 1, 2, -1, 3}},
        {"5,word,,-1", {5, -1}},
        {" 4 , +7 ,\t-2 ", {4, 7, -2}},
        {"", {}},
        {",,,", {}},
        {"1.5,2e3,99999999999,3", {3}},
        {"12abc,8", {8}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelManager::ParseLevelList(c.Text), c.Order) << "\"" << c.Text << "\"";
}

TEST(ListExtensionsTest, TheLevelOrderPlaysTheMainListOnceThenLoops) {
    struct Case {
        std::vector<int> Main;
        std::vector<int> Looped;
        std::vector<int> Positions0To6;
    };
    // Past the main list the index is (position - main size) mod looped size: with three main and
    // two looped levels, position 5 gives (5 - 3) mod 2 = 0, so level 3 plays again. With no
    // looped list the later positions give 0, and with no main list every position does, whatever
    // the looped list holds.
    const Case cases[] = {
        {{0, 1, 2}, {3, 4}, {0, 1, 2, 3, 4, 3, 4}},
        {{0, 1, 2}, {}, {0, 1, 2, 0, 0, 0, 0}},
        {{}, {3, 4}, {0, 0, 0, 0, 0, 0, 0}},
        {{7}, {-1, 8, -2}, {7, -1, 8, -2, -1, 8, -2}},
    };
    for (const Case& c : cases) {
        std::vector<int> played;
        for (int i = 0; i < 7; ++i) played.push_back(ListExtensions::GetLooped(c.Main, c.Looped, i));
        EXPECT_EQ(played, c.Positions0To6);
    }
    // A single list wraps from its start: 7 mod 3 = 1 picks 11. An empty list gives 0, as there is
    // no size to divide by.
    EXPECT_EQ(ListExtensions::GetLooped(std::vector<int>{10, 11, 12}, 7), 11);
    EXPECT_EQ(ListExtensions::GetLooped(std::vector<int>{}, 7), 0);
}

TEST(ListExtensionsTest, EnumerateAndRandomKeepToTheirRanges) {
    EXPECT_EQ(ListExtensions::Enumerate(3), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(ListExtensions::Enumerate(0).empty());
    EXPECT_TRUE(ListExtensions::Enumerate(-2).empty());

    std::mt19937 seeded(7);
    // Comparing whole generator states shows whether a number was drawn, which the returned 0
    // alone could not.
    const std::mt19937 before = seeded;
    EXPECT_EQ(ListExtensions::Random(std::vector<int>{}, seeded), 0);
    EXPECT_EQ(seeded, before) << "an empty list draws nothing";
    const std::vector<int> list{4, 5, 6};
    for (int i = 0; i < 50; ++i) {
        const int picked = ListExtensions::Random(list, seeded);
        EXPECT_TRUE(picked >= 4 && picked <= 6);
    }
}

TEST(SceneNamesTest, OnlyTheGameSceneHasAName) {
    EXPECT_EQ(SceneNames::GetSceneName(0), "InvalidScene");
    EXPECT_EQ(SceneNames::GetSceneName(1), "Game");
    EXPECT_EQ(SceneNames::GetSceneName(2), "InvalidScene");
    EXPECT_EQ(SceneNames::GetSceneName(-1), "InvalidScene");
}

TEST(EngineExtensionsTest, IncludesReadsTheMaskAsASignedInteger) {
    const std::uint32_t mask = (1u << 6) | (1u << 10);
    EXPECT_TRUE(EngineExtensions::Includes(mask, 10));
    EXPECT_FALSE(EngineExtensions::Includes(mask, 11));
    EXPECT_TRUE(EngineExtensions::Includes(mask, 38));  // 38 mod 32 = 6
    // Bit 31 is the sign bit, so the masked value is negative as a signed integer and does not
    // count as included, although the bit is set.
    EXPECT_FALSE(EngineExtensions::Includes(0xFFFFFFFFu, 31));
}

TEST(UtilitiesTest, OnlyAStandardListIsAGenericList) {
    EXPECT_TRUE(Yoltric::Utilities::IsGenericList(std::vector<int>{}));
    EXPECT_TRUE(Yoltric::Utilities::IsGenericList(std::vector<std::string>{"a"}));
    // The answer depends on the type alone: an empty vector qualifies, while a string and an array
    // do not, although both hold elements in sequence.
    EXPECT_FALSE(Yoltric::Utilities::IsGenericList(std::string("list")));
    EXPECT_FALSE(Yoltric::Utilities::IsGenericList(std::array<int, 2>{}));
    EXPECT_FALSE(Yoltric::Utilities::IsGenericList(3));
}

TEST(ExtentionHelpersTest, GetNameIsTheSceneSwitchesName) {
    EXPECT_EQ(ExtentionHelpers::GetName(Scenes::Game), "Game");
    EXPECT_EQ(ExtentionHelpers::GetName(Scenes::Init), "InvalidScene") << "nothing switches back to it";
}

TEST(UtilitiesTest, MakeSafeForCodeKeepsOnlyIdentifierCharacters) {
    EXPECT_EQ(Yoltric::Utilities::MakeSafeForCode("Level 3-b"), "Level_3_b");
    // An identifier cannot start with a digit, so an underscore goes in front and the digit is
    // kept.
    EXPECT_EQ(Yoltric::Utilities::MakeSafeForCode("3d"), "_3d");
    EXPECT_EQ(Yoltric::Utilities::MakeSafeForCode(""), "");
    // The replacement works byte by byte, and this letter takes two bytes in UTF-8, so it becomes
    // two underscores.
    EXPECT_EQ(Yoltric::Utilities::MakeSafeForCode("é"), "__");
}

TEST(MaxTestersTest, TheRemoteFormReadsMissingAndNullListsAsEmptyAndRefusesOthers) {
    const MaxTesters testers = MaxTestersFromJson(R"({"idfas":["a","b"],"gaids":null})");
    EXPECT_EQ(testers.Idfas, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(testers.Gaids, std::vector<std::string>{});
    EXPECT_EQ(MaxTestersFromJson("{}"), MaxTesters{});
    EXPECT_EQ(MaxTestersFromJson(MaxTestersToJson(testers)), testers);
    // The text must parse, its top level must be an object, and each list given must be an array
    // of strings; only a missing or null list is forgiven.
    for (const char* bad : {"", "not json", "[]", R"({"idfas":"a"})", R"({"gaids":[1]})"})
        EXPECT_THROW(MaxTestersFromJson(bad), std::invalid_argument) << bad;
}

}  // namespace
}  // namespace game::test
