// A headless run of the game's service integrations, in the order the start-up sequence will
// call them, on the simulated ad service: what it must leave in the event log, and a
// notification scheduled and delivered inside the run.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "ads/glimmon/DummyMediationService.h"
#include "ads/glimmon/QVAdmostBridge.h"
#include "consent/DataUsageConsentManager.h"
#include "engine/core/Template.h"
#include "engine/storage/Files.h"
#include "game/integrations/ads/AdControls.h"
#include "game/integrations/ads/AdManager.h"
#include "game/integrations/pingrel/NotificationManager.h"
#include "game/integrations/pingrel/Pingrel.h"
#include "game/integrations/tallyon/AnalyticControl.h"
#include "game/integrations/tallyon/RegisterTallyon.h"
#include "tests/game/integrations/IntegrationsFixture.h"

namespace game::test {
namespace {

using namespace std::chrono_literals;

// The fixture hands its base the whole service configuration and puts a small shell script in
// place of the system's notification command. What that script writes to a file is the test's
// proof that a notification really left the process.
class IntegrationsRunThreadTest : public IntegrationsFixture {
protected:
    // The base is built before this constructor's body runs, so CommandPath has to be static: its
    // result is already needed for the settings here.
    IntegrationsRunThreadTest()
        : IntegrationsFixture(
              {{"ads", {{"service", "dummy"}}},
               {"sdk",
                {{"admost", {{"startDelaySeconds", 0}, {"remote", {{"appOpenSplashDelay", 3}}}}},
                 {"notifications", {{"command", CommandPath()}}}}}}) {
        // The script appends its third and fourth arguments as one line, such as "First
        // session|Come back". The stream is a temporary that closes at the end of the statement,
        // so the script is complete before chmod makes it executable.
        std::ofstream(CommandPath()) << "#!/bin/sh\nprintf '%s|%s\\n' \"$3\" \"$4\" >> \"" << ShownPath()
                                     << "\"\n";
        ::chmod(CommandPath().c_str(), 0755);
    }
    ~IntegrationsRunThreadTest() override {
        // Removing a file that does not exist is no error, so this also holds when the command
        // never ran and left no output.
        std::filesystem::remove(CommandPath());
        std::filesystem::remove(ShownPath());
    }

    // The process id keeps test processes running side by side out of each other's files, while
    // every call within one process gives the same path.
    static std::string CommandPath() {
        return (std::filesystem::temp_directory_path() /
                ("integrations-run-notify-" + std::to_string(::getpid())))
            .string();
    }
    static std::string ShownPath() { return CommandPath() + ".shown"; }

    // Frames on virtual time with a little wall clock each, for the SDK workers.
    template <typename Predicate>
    bool RunUntil(Predicate done, double maxSeconds) {
        // The condition is tested before each frame, so one that already holds costs no frame. A
        // limit of 5 means about 100 frames of 0.05 virtual seconds, with at least 1 ms of real
        // time each for the worker threads.
        for (double t = 0; t < maxSeconds && !done(); t += 0.05) {
            std::this_thread::sleep_for(1ms);
            Frame(0.05);
        }
        // Asked once more, so that a condition met by the very last frame still counts.
        return done();
    }
};

TEST_F(IntegrationsRunThreadTest, AHeadlessRunReportsLevelsAdsAndRevenueAndDeliversANotification) {
    AppSettings::LocalNotificationsEnabled = true;
    AppSettings::LocalNotification0 = "First session,Come back";
    AppSettings::LocalNotification1 = "Day two,Your mortar waits";
    AppSettings::LocalNotification2 = AppSettings::LocalNotification3 = AppSettings::LocalNotification4 = "";
    InstantLoads();
    DummyConfig()->ImpressionRevenue = 0.02;

    // The game-configuration step: the studio's service object, then the status table.
    RegisterTallyon(Engine->GetRegistry());
    engine::Instantiate(*Engine->GetResources().Load<engine::Template>("Services/StudioServices"));
    Frame();
    AdManager::Instance()->Initialize();

    // The user-data step.
    consent::DataUsageConsentManager::Instance().Initialize();
    AnalyticControl::Instance()->Initialize();
    // Initialization finishes over several frames, so the run is pumped until the flag is set.
    // ASSERT ends the test here on a timeout, because the later steps build on it.
    ASSERT_TRUE(RunUntil([] { return AnalyticControl::Instance()->Initialized; }, 5));
    NotificationManager::Instance()->Initialize();
    ads::DummyMediationService::Instance().RegisterToModule();
    ads::QVAdmostBridge::Instance().Initialize();
    AdControls::Instance()->Initialize();
    ASSERT_TRUE(RunUntil([] { return AdControls::Instance()->Steps <= 1; }, 7));
    NotificationManager::Instance()->ScheduleLocalNotifications();
    // The 3 is the appOpenSplashDelay given under "remote" in the fixture's settings.
    EXPECT_EQ(AdControls::Instance()->AppOpenSplashDelay, 3);

    // A level, a doubled reward and the level-end interstitial.
    AnalyticControl::Instance()->TriggerLevelStateEvent("Start", 0);
    ASSERT_TRUE(RunUntil([] { return AdControls::Instance()->RewardedVideoReady(); }, 5));
    bool rewarded = false;
    AdControls::Instance()->ShowRewardedVideo([&] { rewarded = true; }, {});
    AnalyticControl::Instance()->TriggerLevelStateEvent("Complete", 0);
    ASSERT_TRUE(RunUntil([] { return AdControls::Instance()->InterstitialReady(); }, 5));
    bool interstitialOver = false;
    AdControls::Instance()->ShowInterstitial([&] { interstitialOver = true; });
    // The flags are read only after one more frame, which gives both shows the chance to deliver
    // their callbacks.
    Frame();
    EXPECT_TRUE(rewarded);
    EXPECT_TRUE(interstitialOver);

    // The first-session reminder falls due two hours later, while the game still runs.
    WallClock.Advance(2h);
    Frame();
    EXPECT_EQ(Count("", "Local Notification Delivered: First session"), 1);

    std::vector<std::string> firebase = FirebaseEvents();
    auto has = [&](const std::string& name) {
        return std::find(firebase.begin(), firebase.end(), name) != firebase.end();
    };
    // At 0.02 per impression, a thousand impressions earn 20, which is why the event for an eCPM
    // above 10 is expected too.
    for (const char* name : {"fire_LevelStart", "fire_LevelComplete", "Rewarded_Show", "Interstitial_Show",
                             "ad_impression", "ecpmgreaterthan10"})
        EXPECT_TRUE(has(name)) << name;
    int adjustRevenue = 0, socialLevels = 0;
    for (const auto& line : Events()) {
        // Each comparison adds 0 or 1, so the sums count the matching events.
        adjustRevenue += line["sdk"] == "adjust" && line["kind"] == "adRevenue";
        socialLevels += line["sdk"] == "facebook" && line["kind"] == "appEvent";
    }
    // The rewarded video and the interstitial account for two revenue events, and further ones are
    // tolerated. The level events must be exactly two, matching the Start and Complete triggers.
    EXPECT_GE(adjustRevenue, 2);
    EXPECT_EQ(socialLevels, 2);

    Engine.reset();  // waits for the notification command
    // The script appends, so a second delivery would add a line and fail the comparison. A file
    // that cannot be read becomes an empty text and shows up as an ordinary mismatch.
    EXPECT_EQ(engine::Files::ReadAllText(ShownPath()).value_or(""), "First session|Come back\n");
}

}  // namespace
}  // namespace game::test
