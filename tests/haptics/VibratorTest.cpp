/*
 * Drives the static Vibrator facade against a test device whose API level StartDevice sets,
 * std::nullopt meaning no device at all. A test makes requests, lets time pass with Wait, and
 * compares Played(), the calls that reached the device, with the expected Predefined, OneShot or
 * Legacy entries. Log lines tagged "Vibrator" are the second result looked at, since a request can
 * leave a line without playing. The switch, the config and the platform are state shared behind
 * the facade, so the device is started before any request, and config edits come before the call
 * that reads them.
 */
#include "haptics/Vibrator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "haptics/LegacyVibration.h"
#include "haptics/VibrationEffect.h"
#include "tests/haptics/HapticsFixture.h"

namespace haptics::test {
namespace {

using engine::LogType;
using IR = kernel::InitializationResult;
using Type = UIVibrationType;
using Preset = UIVibrationPreset;

using VibratorTest = HapticsTest;

// A request leaves its line even though nothing can play, and so does Cancel. CanVibrate and
// Platform leave none, which is why the list holds five entries for seven calls. Numbers print in
// their shortest form: 1.0f becomes "1" and 0.0f becomes "0".
TEST_F(VibratorTest, WithoutADeviceEveryRequestWritesItsDebugLineAndAnswersFalse) {
    StartDevice(std::nullopt);
    EXPECT_EQ(Vibrator::Platform(), nullptr);
    EXPECT_FALSE(Vibrator::CanVibrate());
    EXPECT_FALSE(Vibrator::Vibrate(0.5f, 0.25f));
    EXPECT_FALSE(Vibrator::Vibrate(1.5f, 1.0f, 0.0f));
    EXPECT_FALSE(Vibrator::Vibrate(Type::Heavy));
    EXPECT_FALSE(Vibrator::Vibrate(Preset::Success));
    Vibrator::Cancel();
    EXPECT_EQ(Lines(LogType::Info, "Vibrator"),
              (std::vector<std::string>{"Vibrated with intensity 0.5, sharpness 0.25",
                                        "Vibrated: 1.5 seconds, with intensity 1 and sharpness 0",
                                        "Vibrated: Heavy", "Vibration preset: Success",
                                        "Vibrations are cancelled"}));
}

// The switch is asked before the log and before the platform, so "off" is silent, unlike a missing
// device, which still gets its lines.
TEST_F(VibratorTest, TheSwitchOffKeepsEveryRequestFromThePlatformWithoutALine) {
    StartDevice(31);
    Vibrator::SetEnabled(false);
    EXPECT_FALSE(Vibrator::Vibrate(Type::Heavy));
    EXPECT_FALSE(Vibrator::Vibrate(Preset::Error));
    EXPECT_FALSE(Vibrator::Vibrate(1, 0));
    EXPECT_FALSE(Vibrator::Vibrate(1, 1, 0));
    // With the switch on, a delay of 0 would play inside this call, so an empty Played() shows
    // that the sequence was held back too.
    Vibrator::Vibrate(std::vector<UIVibrationSequence>{{Type::Soft, 0}});
    Vibrator::Cancel();
    // Gives a delayed impact of the Error preset time to show up, in case the sequence had been
    // started after all.
    Wait(0.5);
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(Lines(LogType::Info, "Vibrator").empty());

    Vibrator::SetEnabled(true);
    EXPECT_TRUE(Vibrator::Vibrate(Type::Heavy));
    EXPECT_EQ(Played(), (Calls{Predefined(5, 31)}));
}

// The runtime switch copies the asset's flag when it is first asked for. After that the two are
// independent, and only Vibrator::SetEnabled moves the switch.
TEST_F(VibratorTest, TheSwitchStartsFromTheAssetReadOnce) {
    StartDevice(31);
    // This call makes the one read of the asset. If it came after the edit below, the switch would
    // start as off.
    EXPECT_TRUE(Vibrator::Enabled());
    Vibrator::Config()->SetEnabled(false);
    EXPECT_TRUE(Vibrator::Enabled());
    EXPECT_TRUE(Vibrator::Vibrate(Type::Light));
}

TEST_F(VibratorTest, RequestsReachTheDeviceWithTheirArgumentsInOrder) {
    StartDevice(26);
    EXPECT_TRUE(Vibrator::CanVibrate());
    // Duration first at the facade, intensity first at the platform.
    EXPECT_TRUE(Vibrator::Vibrate(1.5f, 1.0f, 0.0f));
    // 1.5 seconds become 1500 ms and intensity 1 becomes amplitude 255. Swapped arguments would
    // give a 1000 ms one-shot instead.
    EXPECT_EQ(Played(), (Calls{OneShot(1500, 255, 26)}));
}

// Callers can enter at the facade, the platform, the legacy calls or the effect class, so each
// layer has to refuse bad values itself. NaN needs its own cases because it compares false with
// everything: a test such as "length < 0" lets it through.
TEST_F(VibratorTest, ALengthOrStrengthNoDeviceCouldTakeNeverReachesOneOnAnyPath) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::string Name;
        // Held as a callable because the request may run only after StartDevice has set up the
        // level under test.
        std::function<bool()> Ask;
    };
    const std::vector<Case> cases{
        {"facade: -1.5 s", [] { return Vibrator::Vibrate(-1.5f, 1.0f, 0.0f); }},
        {"facade: NaN s", [nan] { return Vibrator::Vibrate(nan, 1.0f, 0.0f); }},
        {"facade: 3e38 s", [] { return Vibrator::Vibrate(3e38f, 1.0f, 0.0f); }},
        {"facade: past the longest", [] { return Vibrator::Vibrate(60.001f, 1.0f, 0.0f); }},
        {"facade: NaN intensity for a length", [nan] { return Vibrator::Vibrate(1.0f, nan, 0.0f); }},
        {"facade: NaN intensity for a tap", [nan] { return Vibrator::Vibrate(nan, 0.0f); }},
        {"platform: -1.5 s", [] { return Vibrator::Platform()->VibrateContinuous(1, 0, -1.5f); }},
        {"platform: NaN intensity for a tap",
         [nan] { return Vibrator::Platform()->VibrateTransient(nan, 0); }},
        {"legacy vibrate: -1500 ms", [] { return LegacyVibration::VibrateInternal(-1500); }},
        {"legacy pattern",
         [] {
             // The leading 0 is valid, so this shows that a single negative entry refuses the
             // whole pattern.
             return LegacyVibration::VibrateInternal({0, -40}, -1);
         }},
        {"one-shot: huge", [] { return VibrationEffect::VibrateOneShot(INT64_MAX, 255); }},
        {"waveform: past the longest",
         [] {
             // One millisecond over the longest length of 60000 ms, placed after a valid first
             // entry.
             return VibrationEffect::VibrateWaveform({0, 60001}, -1);
         }},
    };
    // 25 lies just below the effect class, 26 is the first level that has it, and 31 is the level
    // at which the other tests see predefined effects.
    for (int level : {25, 26, 31}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.Name + " on API " + std::to_string(level));
            // The calls of the effect class exist only from 26.
            if (level < 26 && (c.Name.starts_with("one-shot") || c.Name.starts_with("waveform"))) continue;
            StartDevice(level);
            Bridge();  // the probe, before the calls that need what it found
            EXPECT_FALSE(c.Ask());
            EXPECT_TRUE(Played().empty());
        }
    }
    // The longest itself still plays.
    StartDevice(25);
    // The bound is inclusive: 60 seconds give exactly 60000 ms and play, while 60.001 seconds were
    // refused above.
    EXPECT_TRUE(Vibrator::Vibrate(60.0f, 1.0f, 0.0f));
    EXPECT_EQ(Played(), (Calls{Legacy(60000, 25)}));
}

// Success is Medium at once (effect 0) and Heavy after 0.15 s (effect 5). The call returns true
// before the second impact has played.
TEST_F(VibratorTest, APresetAnswersAtOnceAndPlaysItsImpactsOnTime) {
    StartDevice(31);
    EXPECT_TRUE(Vibrator::Vibrate(Preset::Success));
    EXPECT_EQ(Played(), (Calls{Predefined(0, 31)}));
    // The two waits bracket the second impact: at 0.14 s it is still due, at 0.16 s it has played.
    Wait(0.14);
    EXPECT_EQ(Played().size(), 1u);
    Wait(0.02);
    EXPECT_EQ(Played(), (Calls{Predefined(0, 31), Predefined(5, 31)}));
}

// Switching off does not cancel a running sequence; its later impacts are refused one by one as
// they fall due.
TEST_F(VibratorTest, TheSwitchIsCheckedAgainForEveryImpactOfASequence) {
    StartDevice(31);
    EXPECT_TRUE(Vibrator::Vibrate(Preset::Error));
    Wait(0.1);
    Vibrator::SetEnabled(false);
    Wait(0.5);
    EXPECT_EQ(Played(), (Calls{Predefined(0, 31)}));
}

// No Wait follows the call, so the three impacts must have played before it returned, in list
// order. A delay of 0.0004 s is less than a millisecond and counts as none.
TEST_F(VibratorTest, ZeroAndNegativeDelaysPlayInsideTheCall) {
    StartDevice(31);
    Vibrator::Vibrate(
        std::vector<UIVibrationSequence>{{Type::Heavy, 0}, {Type::Medium, -0.5f}, {Type::Soft, 0.0004f}});
    EXPECT_EQ(Played(), (Calls{Predefined(5, 31), Predefined(0, 31), Predefined(2, 31)}));
}

// A new preset does not cancel the one already running. Merged by time this gives 0 and 5 at once,
// 5 at 0.15 s and 0 at 0.175 s, all within the 0.2 s wait.
TEST_F(VibratorTest, TwoPresetsInterleave) {
    StartDevice(31);
    Vibrator::Vibrate(Preset::Success);  // Medium now, Heavy at 0.15
    Vibrator::Vibrate(Preset::Warning);  // Heavy now, Medium at 0.175
    Wait(0.2);
    EXPECT_EQ(Played(), (Calls{Predefined(0, 31), Predefined(5, 31), Predefined(5, 31), Predefined(0, 31)}));
}

// The lookup fails before any sequence starts, so here the caller does get false.
TEST_F(VibratorTest, APresetWithoutAnEntryAnswersFalse) {
    StartDevice(31);
    Vibrator::Config()->AndroidUIVibrationPresetFallbacks.erase(Preset::Warning);
    EXPECT_FALSE(Vibrator::Vibrate(Preset::Warning));
    EXPECT_TRUE(Played().empty());
}

// For a preset, true means that its sequence was started, not that the device played anything.
TEST_F(VibratorTest, APresetAnswersTrueEvenWhenItsImpactsFail) {
    StartDevice(31);
    // Every impact of the preset then finds no effect and answers false.
    Vibrator::Config()->AndroidVibrationEffectFallbacks.clear();
    EXPECT_TRUE(Vibrator::Vibrate(Preset::Error));
    Wait(0.5);
    EXPECT_TRUE(Played().empty());
}

TEST_F(VibratorTest, QuittingEndsASequenceWithoutItsRemainingImpacts) {
    StartDevice(31);
    Vibrator::Vibrate(Preset::Error);
    auto& java = Bridge();
    Wait(0.05);
    // Sequences run on the RoutineManager's object, so destroying it ends them between two
    // impacts. The 0.5 s that follow would reveal one that survived.
    engine::Destroy(kernel::RoutineManager::Instance()->GetGameObject());
    Wait(0.5);
    EXPECT_EQ(java.VibratorCalls(), (Calls{Predefined(0, 31)}));
}

// The platform's constructor throws when the probe fails. The facade turns that into a null
// platform and one error line, so its callers get false and no exception.
TEST_F(VibratorTest, ADeviceTheProbeCannotReachLeavesTheFacadeWithoutPlatform) {
    StartDevice(31);
    // An earlier probe left a bridge without an activity; the facade's own probe reuses it.
    auto unreachable = std::make_shared<android::AndroidBridge>(
        android::AndroidBridgeSettings{.Vibrator = {.ApiLevel = 31, .HasActivity = false}});
    EXPECT_ANY_THROW(AndroidVibratorPlatform{unreachable});
    EXPECT_EQ(Vibrator::Platform(), nullptr);
    EXPECT_FALSE(Vibrator::CanVibrate());
    EXPECT_FALSE(Vibrator::Vibrate(Type::Heavy));
    // Three calls needed the platform, yet there is a single line: the failure is remembered and
    // not probed again.
    EXPECT_EQ(Lines(LogType::Error, "Vibrator"),
              std::vector<std::string>{"The vibrator cannot be reached; vibrations are off for this run."});
    EXPECT_EQ(Lines(LogType::Info, "Vibrator"), std::vector<std::string>{"Vibrated: Heavy"});
    EXPECT_TRUE(unreachable->VibratorCalls().empty());
}

// Readiness does not depend on a device. A second Initialize changes nothing but the log.
TEST_F(VibratorTest, TheModuleReportsReadyAtOnceAndRefusesASecondStart) {
    StartDevice(std::nullopt);
    auto& module = Vibrator::Instance();
    module.Initialize();
    EXPECT_TRUE(module.Ready());
    module.Initialize();
    EXPECT_EQ(Lines(LogType::Error, "Vibrator"),
              std::vector<std::string>{"Initialization already started or done!"});
}

TEST_F(VibratorTest, ADisabledAssetFailsTheModuleYetTheSwitchStillPlays) {
    StartDevice(31);
    // Must come before anything asks for the switch, because the asset's flag is read just once.
    Vibrator::Config()->SetEnabled(false);
    auto& module = Vibrator::Instance();
    module.Initialize();
    EXPECT_EQ(module.State().Value(), IR::FailedToInitialize);
    EXPECT_EQ(module.FailureReason(), kernel::FailureReason::Disabled);
    EXPECT_FALSE(Vibrator::Vibrate(Type::Heavy));
    // Turns on only the runtime switch. The module stays failed, and requests do not look at its
    // state.
    Vibrator::SetEnabled(true);
    EXPECT_TRUE(Vibrator::Vibrate(Type::Heavy));
    EXPECT_EQ(Played(), (Calls{Predefined(5, 31)}));
}

// The defaults exist twice, in the shipped asset and in the VibratorConfig members. Changing one
// of the compared values in only one place fails here.
TEST_F(VibratorTest, TheShippedAssetHoldsTheDefaultsOfANewOne) {
    StartDevice(std::nullopt);
    auto shipped = Vibrator::Config();
    ASSERT_NE(shipped, nullptr);
    const VibratorConfig fresh;
    EXPECT_FALSE(shipped->AutoInitialize);
    EXPECT_EQ(shipped->Enabled(), fresh.Enabled());
    EXPECT_EQ(shipped->AndroidUIVibrationPresetFallbacks, fresh.AndroidUIVibrationPresetFallbacks);
    EXPECT_EQ(shipped->AndroidVibrationEffectFallbacks, fresh.AndroidVibrationEffectFallbacks);
    EXPECT_EQ(shipped->AndroidHapticFeedbackFallbacks, fresh.AndroidHapticFeedbackFallbacks);
    EXPECT_EQ(shipped->AndroidUsePredefinedVibrationEffectsOnTransient,
              fresh.AndroidUsePredefinedVibrationEffectsOnTransient);
    EXPECT_EQ(shipped->EffectClickMinIntensity, fresh.EffectClickMinIntensity);
    EXPECT_EQ(shipped->EffectHeavyClickMinIntensity, fresh.EffectHeavyClickMinIntensity);
    EXPECT_EQ(shipped->AndroidDefaultTransientVibrationDuration,
              fresh.AndroidDefaultTransientVibrationDuration);
    EXPECT_FALSE(shipped->InternetRequired());
}

}  // namespace
}  // namespace haptics::test
