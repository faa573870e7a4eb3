/*
 * Drives the debug pages with text commands, "set" or "press" plus a category and a name, and
 * checks what reaches the stored player data, the input statics and the service hooks. The fixture
 * fills the console once per test; a test then runs commands and looks at the state behind them,
 * or reads an option's text back through Shown(). The bool from Execute tells whether a command
 * was accepted, not whether anything changed: outside a level a weapon edit is accepted and lost.
 * The sensitivities and the dead zone are statics that outlive the engine, so they are put back by
 * hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/debug/DebugConsole.h"
#include "game/combat/PlayerController.h"
#include "game/combat/TouchPad.h"
#include "game/flow/DebugOptions.h"
#include "game/flow/GameServiceHooks.h"
#include "game/flow/IntegrationHooks.h"
#include "game/flow/PlayerData.h"
#include "tests/engine/core/EngineFixture.h"

namespace game::test {
namespace {

class DebugOptionsTest : public engine::test::EngineFixture {
protected:
    // Without Deferred the base constructor has already started the engine, so Console() can be
    // used in this body.
    DebugOptionsTest() : EngineFixture({.Tag = "debug-options"}) {
        Console().SetUp(true);
        DebugOptions::AddTo(Console());
    }
    ~DebugOptionsTest() override { PlayerController::XSensitivity = PlayerController::YSensitivity = 3.5f; }
    engine::DebugConsole& Console() { return Engine->System<engine::DebugConsole>(); }
    std::string Shown(const std::string& category, const std::string& name) {
        auto option = Console().FindOption(category, name);
        // A missing option is recorded as a failure and read as empty text, so a loop over many
        // rows goes on to the next one instead of following a null option.
        if (!option) ADD_FAILURE() << category << " / " << name << " is not on the page";
        return option ? option->ValueText() : std::string();
    }
};

TEST_F(DebugOptionsTest, StoredCountersTakeOnlyValuesFromZeroUp) {
    EXPECT_TRUE(Console().Execute({"set", "Player Data", "Coin", "250"}));
    EXPECT_TRUE(Console().Execute({"set", "Player Data", "LastPlayedLevel", "4"}));
    // The refused values come after the accepted ones, so the reads below also prove that a
    // refusal leaves the old value: clamping -5 to 0 would show as 0 coins instead of 250.
    EXPECT_FALSE(Console().Execute({"set", "Player Data", "Coin", "-5"}));
    EXPECT_FALSE(Console().Execute({"set", "Player Data", "LastPlayedLevel", "-1"}));
    EXPECT_FALSE(Console().Execute({"set", "Player Data", "NoAds", "true"})) << "read only";
    EXPECT_EQ(PlayerData::Coin(), 250);
    EXPECT_EQ(PlayerData::LastPlayedLevel(), 4);
}

TEST_F(DebugOptionsTest, ClearLarderForgetsThePlayerDataAndQuits) {
    PlayerData::SetCoin(99);
    PlayerData::SetVibrationEnabled(false);
    EXPECT_TRUE(Console().Execute({"press", "Others", "ClearLarder"}));
    EXPECT_TRUE(Engine->QuitRequested());
    // A second Preferences object on the same file sees what was written out, not just what the
    // running engine holds in memory.
    engine::Preferences reread(Engine->Prefs().File());
    EXPECT_FALSE(reread.HasKey("Coin"));
    // With the keys gone the getters fall back to 0 coins and vibration on, both different from
    // the 99 and false set above.
    EXPECT_EQ(PlayerData::Coin(), 0);
    EXPECT_TRUE(PlayerData::VibrationEnabled());
}

TEST_F(DebugOptionsTest, InputValuesAreEditedInPlaceAndNeverBelowZero) {
    EXPECT_TRUE(Console().Execute({"set", "Input", "X_Sensitivity", "5.25"}));
    // Zero is the lowest value accepted, so the limit is inclusive; the refused -1 below must
    // leave X at 5.25.
    EXPECT_TRUE(Console().Execute({"set", "Input", "Y_Sensitivity", "0"}));
    EXPECT_TRUE(Console().Execute({"set", "Input", "DeadZone", "0.125"}));
    EXPECT_FALSE(Console().Execute({"set", "Input", "X_Sensitivity", "-1"}));
    EXPECT_FALSE(Console().Execute({"set", "Input", "DeadZone", "-0.5"}));
    EXPECT_FLOAT_EQ(PlayerController::XSensitivity, 5.25f);
    EXPECT_FLOAT_EQ(PlayerController::YSensitivity, 0.0f);
    EXPECT_FLOAT_EQ(TouchPad::DeadZone, 0.125f);
    // The destructor restores only the sensitivities. A failed EXPECT does not end the test, so
    // this reset still runs.
    TouchPad::DeadZone = 0.0f;
}

// Outside a level there is no weapon: its options read 0 or false and edits change nothing.
TEST_F(DebugOptionsTest, WeaponOptionsOutsideALevelReadNothingAndIgnoreEdits) {
    EXPECT_TRUE(Console().Execute({"set", "Mechanics", "BulletSpeed", "120"}));
    EXPECT_TRUE(Console().Execute({"set", "Mechanics", "FireRate", "3"}));
    // The range is checked even with no weapon to receive the value: 120 is accepted and dropped,
    // 49 is refused.
    EXPECT_FALSE(Console().Execute({"set", "Mechanics", "BulletSpeed", "49"})) << "below the range";
    // BulletSpeed reads 0 although 120 was just accepted, and although 0 lies below the range for
    // edits: the range limits what is set, not what is shown.
    for (const auto& [category, name, shown] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"Mechanics", "BulletSpeed", "0"},
             {"Mechanics", "FireRate", "0"},
             {"Mechanics", "BulletSpawnAngle", "0"},
             {"Misc", "IsDestroyed", "false"},
             {"Misc", "Stopped", "false"},
             {"Misc", "Pause", "false"},
         })
        EXPECT_EQ(Shown(category, name), shown) << name;
    // Buttons that need the game scene do nothing without it.
    EXPECT_TRUE(Console().Execute({"press", "Misc", "TogglePause"}));
    EXPECT_TRUE(Console().Execute({"press", "Misc", "OpenRateUsPopup"}));
}

TEST_F(DebugOptionsTest, AdAndRemotePagesShowTheServicesAndTheirButtonsReachThem) {
    auto& services = Engine->System<GameServiceHooks>();
    std::vector<std::string> calls;
    // Interstitial readiness gets no hook here, so its row must read false while the banner and
    // rewarded rows read true.
    services.BannerReady = [] { return true; };
    services.RewardedVideoReady = [] { return true; };
    services.ContinueButtonDelay = [] { return 2.5; };
    services.InterstitialAfterRewardedDelay = [] { return 7.5; };
    services.NoInternetPopup = [] { return false; };
    services.InterstitialBetweenStages = [] { return true; };
    services.ToggleBannerAd = [&] { calls.push_back("toggle"); };
    // A "+" marks a call that brought a callback. The list expected at the end has none, so the
    // debug buttons must pass empty callbacks.
    services.ShowInterstitial = [&](auto callback) {
        calls.push_back(callback ? "interstitial+" : "interstitial");
    };
    services.ShowRewardedVideo = [&](auto onSuccess, auto onFailure) {
        calls.push_back(onSuccess || onFailure ? "rewarded+" : "rewarded");
    };
    services.TestNotification = [&] { calls.push_back("notification"); };
    // The step count comes from a different engine system than the other values on the Ads page.
    Engine->System<IntegrationHooks>().AdControlsSteps = [] { return 3; };

    for (const auto& [category, name, shown] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"Ads", "BannerReady", "true"},
             {"Ads", "InterstitialReady", "false"},
             {"Ads", "RewardedReady", "true"},
             {"Ads", "StepStatus", "3"},
             {"Remote Settings", "ContinueButtonDelay", "2.5"},
             {"Remote Settings", "InterstitialDelayAfterRewarded", "7.5"},
             {"Remote Settings", "NoInternetPopup", "false"},
             {"Remote Settings", "InterstitalBetweenStages", "true"},
         })
        EXPECT_EQ(Shown(category, name), shown) << name;
    EXPECT_FALSE(Console().Execute({"set", "Ads", "StepStatus", "0"})) << "read only";

    for (const char* button : {"ToggleBanner", "ShowInterstitial", "ShowRewardedVideo"})
        EXPECT_TRUE(Console().Execute({"press", "Ads", button}));
    EXPECT_TRUE(Console().Execute({"press", "Notifications", "LocalTest"}));
    // Comparing the whole list proves that each button reached its own hook exactly once and in
    // the order pressed.
    EXPECT_EQ(calls, (std::vector<std::string>{"toggle", "interstitial", "rewarded", "notification"}));
}

// A game without the integrations: the pages show what such a game would have, and no button throws.
TEST_F(DebugOptionsTest, WithoutServicesThePagesShowNoAdsAndTheBuiltInDelays) {
    // The expected delays 2 and 10 and the popup's true differ from the 2.5, 7.5 and false hooked
    // in the test before, so a hook that leaked from there would show.
    for (const auto& [category, name, shown] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"Ads", "BannerReady", "false"},
             {"Ads", "StepStatus", "0"},
             {"Remote Settings", "ContinueButtonDelay", "2"},
             {"Remote Settings", "InterstitialDelayAfterRewarded", "10"},
             {"Remote Settings", "NoInternetPopup", "true"},
         })
        EXPECT_EQ(Shown(category, name), shown) << name;
    for (const char* button : {"ToggleBanner", "ShowInterstitial", "ShowRewardedVideo"})
        EXPECT_TRUE(Console().Execute({"press", "Ads", button}));
    EXPECT_TRUE(Console().Execute({"press", "Notifications", "LocalTest"}));
}

}  // namespace
}  // namespace game::test
