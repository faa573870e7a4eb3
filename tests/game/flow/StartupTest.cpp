#include <string>
#include <vector>

#include "ads/glimmon/AppOpenAd.h"
#include "ads/glimmon/DummyMediationService.h"
#include "ads/glimmon/Glimmon.h"
#include "ads/glimmon/GlimmonConfig.h"
#include "engine/core/Resources.h"
#include "engine/log/CapturingLogSink.h"
#include "game/flow/AppManager.h"
#include "game/flow/AppSettings.h"
#include "game/flow/ApplicationVersion.h"
#include "game/flow/SplashUIManager.h"
#include "game/ui/screens/ForceOfferUpdateViewModel.h"
#include "game/ui/screens/ScreenServices.h"
#include "game/ui/zeltmark/SplashUIModule.h"
#include "kernel/hoardel/Hoardel.h"
#include "sdk/firebase/RemoteConfig.h"
#include "tests/game/flow/FlowFixture.h"
#include "tests/platform/net/HttpTestServer.h"

namespace game::test {
namespace {

// The consent popup of a first run, answered 9 s after start-up.
constexpr const char* CONSENT_TAP = "9.00 tap 540 395\n";

class StartupTest : public FlowTest {
protected:
    void StartWithConfig(const std::string& url, nlohmann::json more = nlohmann::json::object()) {
        more["sdk"]["firebase"]["remoteConfigUrl"] = url;
        StartGame(more);
    }

    std::shared_ptr<kernel::HoardelPersistentPath> Store() {
        return kernel::Hoardel::PersistentPath("AppSettings");
    }

    platform::test::HttpTestServer Server;
};

TEST_F(StartupTest, AnOfflineStartReachesTheGameAfterEveryBoundedWait) {
    // The configuration server never answers, the first ads never load, an app-open ad is
    // wanted but never comes.
    StartWithConfig(Server.Url("/never"));
    int noAdsCalls = 0;
    Hooks().AdControlsSteps = [] { return 4; };
    Hooks().AdControlsAppOpenSplashDelay = [] { return 10; };
    Hooks().AdControlsOnNoAdsActivated = [&](bool) { ++noAdsCalls; };
    Boot(CONSENT_TAP);
    ads::Glimmon::Config()->AutoLoadAppOpenAfterInit = true;
    Network->Value = platform::net::Reachability::NotReachable;

    const double took = RunUntilGame();
    ASSERT_TRUE(InGame()) << "still in the start-up after " << took << " s";
    // 700 polls of at least a frame (7 s), the consent answer at 9 s, 7 s of ad waits, 10 s
    // of app-open wait.
    EXPECT_GE(took, 9 + 7 + 10);
    EXPECT_LT(took, 9 + 7 + 10 + 1);
    EXPECT_EQ(AppManager::Instance()->State(), AppState::OFFLINE);
    EXPECT_EQ(AppSettings::LatestVersion, ApplicationVersion());
    EXPECT_EQ(AppSettings::NewLevelList,
              Engine->GetResources().Load<engine::TextAsset>("DefaultLevels")->Text)
        << "the packaged order";
    EXPECT_EQ(noAdsCalls, 0);
    EXPECT_FALSE(Store()->Has("newLevels")) << "nothing fetched, nothing stored";
}

TEST_F(StartupTest, AnOnlineStartAppliesTheRemoteValuesAndTheNextRunStartsFromThem) {
    Server.Route("/config",
                 R"({"newLevels":"5,6","localNotificationsEnabled":"\"off\"","crossPromoEnabled":"Yes",
                                "localNotification3":"Go!,Now","testerIDs":"{not json"})");
    StartWithConfig(Server.Url("/config"));
    int fanfaroStarts = 0;
    Hooks().FanfaroInitialize = [&] { ++fanfaroStarts; };
    Boot(CONSENT_TAP);
    RunUntilGame();
    ASSERT_TRUE(InGame());
    // The fetch finished before the first poll: its values are active at once for this run.
    EXPECT_EQ(AppSettings::NewLevelList, "5,6");
    EXPECT_FALSE(AppSettings::LocalNotificationsEnabled);
    EXPECT_TRUE(AppSettings::CrossPromoEnabled);
    EXPECT_EQ(AppSettings::LocalNotification3, "Go!,Now");
    EXPECT_EQ(AppSettings::LocalNotification0, AppSettings::DEFAULT_LOCAL_NOTIFICATION_0)
        << "kept from the defaults";
    // A bad tester list costs only itself.
    EXPECT_EQ(AppSettings::MaxTesters, MaxTesters{});
    EXPECT_EQ(Capture->Find(engine::LogType::Warning, "Remote testerIDs ignored").size(), 1u);
    EXPECT_EQ(fanfaroStarts, 1);

    Server.Unroute("/config");
    StartWithConfig("");
    Boot();
    RunUntilGame();
    ASSERT_TRUE(InGame()) << "the second run asks for no consent";
    EXPECT_EQ(AppSettings::NewLevelList, "5,6");
    EXPECT_FALSE(AppSettings::LocalNotificationsEnabled);
    EXPECT_EQ(Store()->Get<std::string>("newLevels"), "5,6");
}

TEST_F(StartupTest, GoingOfflineWhileTheFetchIsInFlightLeavesItsAnswerUnapplied) {
    Server.Route("/config", R"({"newLevels":"5,6","latestVersion":"99.0"})");
    Server.Hold("/config");
    StartWithConfig(Server.Url("/config"));
    int fanfaroStarts = 0;
    Hooks().FanfaroInitialize = [&] { ++fanfaroStarts; };
    Boot(CONSENT_TAP);
    AppManager& manager = *AppManager::Instance();
    // Frames paced for a loaded machine: the answer must come before the routine's own 7 s
    // limit, so that the routine goes on to apply it, and the request before the first
    // network poll at 2 s.
    const auto paced = std::chrono::milliseconds(10);
    RunUntil([&] { return Server.Hits("/config") > 0; }, 1.5, paced);
    ASSERT_EQ(Server.Hits("/config"), 1) << "no fetch sent";

    Network->Value = platform::net::Reachability::NotReachable;
    RunUntil([&] { return manager.State() == AppState::OFFLINE; }, 5);
    ASSERT_EQ(manager.State(), AppState::OFFLINE) << "the network poll never saw the loss";
    Server.Release("/config");
    auto& remoteConfig = sdk::FirebaseRemoteConfig::DefaultInstance();
    const auto arrived = [&] { return remoteConfig.GetValue("newLevels").StringValue == "5,6"; };
    RunUntil(arrived, 4, paced);
    ASSERT_TRUE(arrived()) << "the answer never arrived";
    ASSERT_LT(Clock.Now(), 7) << "the answer came after the routine gave up";
    RunUntilGame();

    EXPECT_EQ(Server.Hits("/config"), 2) << "the routine's second fetch: it went on past its wait";
    EXPECT_TRUE(InGame()) << "the update popup would hold the start-up had the answer been applied";
    EXPECT_EQ(AppSettings::LatestVersion, ApplicationVersion());
    EXPECT_EQ(AppSettings::NewLevelList,
              Engine->GetResources().Load<engine::TextAsset>("DefaultLevels")->Text);
    EXPECT_FALSE(Store()->Has("newLevels"));
    EXPECT_FALSE(Store()->Has("latestVersion"));
    EXPECT_EQ(fanfaroStarts, 0);
}

TEST_F(StartupTest, ANewerVersionOpensTheUpdatePopupOnceAndItsCloseEntersTheGame) {
    Server.Route("/config", R"({"latestVersion":"99.0"})");
    StartWithConfig(Server.Url("/config"),
                    {{"game", {{"storePageUrl", "https://store.test/details?id=gunner"}}}});
    Boot(CONSENT_TAP);
    RunUntilGame(30);
    EXPECT_FALSE(InGame()) << "the popup holds the start-up";
    auto* popup = SplashUIModule::Instance()->Get<ForceOfferUpdateViewModel>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->GetView().IsOpened());
    ASSERT_TRUE(popup->GetView().closeButton->GetGameObject().ActiveInHierarchy()) << "not forced";
    EXPECT_EQ(ScreenServices::Current().StorePageUrl, "https://store.test/details?id=gunner")
        << "the setting";
    popup->GetView().closeButton->OnClick.Raise();
    RunUntilGame(2);
    EXPECT_TRUE(InGame());
    EXPECT_FALSE(Capture->Contains(engine::LogType::Warning, "there is no update popup"));
}

// The app-open ad of the start-up on the simulated ad service. The user-data step starts the
// ads, waits half a second for the first ad results and goes on; the app-open ad loads
// `loadDelay` s after the ads started. Finding it unloaded, the start-up waits for it at most
// `splashDelay` s: loaded before that wait or within it, the ad is shown and its close opens
// "Game"; loaded after it, it is ignored and "Game" opens when the wait ends.
TEST_F(StartupTest, TheAppOpenAdShowsWhenItLoadsBeforeTheWaitEndsAndIsIgnoredAfter) {
    enum class Loads { BeforeTheWait, WithinIt, AfterIt };
    struct Case {
        const char* name;
        int loadDelay;
        int splashDelay;
        Loads loads;
    };
    const Case cases[] = {
        {"loaded with the first ad results", 0, 2, Loads::BeforeTheWait},
        {"loaded early in the wait", 1, 3, Loads::WithinIt},
        {"loaded in the wait's last half second", 2, 2, Loads::WithinIt},
        {"loaded half a second after the wait", 3, 2, Loads::AfterIt},
        {"loaded long after the wait", 9, 1, Loads::AfterIt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A first run each: nothing stored by the case before.
        Engine.reset();
        kernel::ResetSingletons();
        RenewDataFolder();
        StartWithConfig("", {{"ads", {{"service", "dummy"}}}});
        double adsStarted = -1, waitStarted = -1, loaded = -1;
        int shows = 0;
        Hooks().AdControlsInitialize = [&] {
            adsStarted = Clock.Now();
            ads::Glimmon::Instance().Initialize();
        };
        Hooks().AdControlsSteps = [&] { return Clock.Now() < adsStarted + 0.5 - 1e-9 ? 1 : 0; };
        Hooks().AdControlsAppOpenSplashDelay = [&] {
            waitStarted = Clock.Now();
            return c.splashDelay;
        };
        Boot(CONSENT_TAP);
        ads::Glimmon::Config()->AutoLoadAppOpenAfterInit = true;
        ads::DummyMediationService::Instance().Config()->LoadAppOpenDelay = c.loadDelay;
        auto& appOpen = ads::Glimmon::AppOpen();
        const auto loadedSubscription = appOpen.Loaded().Subscribe([&] {
            if (loaded < 0) loaded = Clock.Now();
        });
        const auto shownSubscription = appOpen.Shown().Subscribe([&](const ads::IAd::Record&) { ++shows; });
        RunUntil([&] { return InGame(); });
        const double entered = Clock.Now();
        // Past the load, so that a late ad has had its chance to show.
        RunUntil([&] { return loaded >= 0; }, 10);
        Frames(10);
        appOpen.Loaded().Unsubscribe(loadedSubscription);
        appOpen.Shown().Unsubscribe(shownSubscription);

        ASSERT_TRUE(InGame());
        ASSERT_GE(adsStarted, 0);
        ASSERT_GE(loaded, adsStarted);
        // "Game" replaces "Init" by the end of the frame after the one that asked for it.
        constexpr double FRAME = 0.01 + 1e-9;
        switch (c.loads) {
            case Loads::BeforeTheWait:
                EXPECT_LT(waitStarted, 0) << "no wait for a loaded ad";
                EXPECT_EQ(shows, 1);
                EXPECT_LE(entered - adsStarted, 0.5 + 2 * FRAME) << "the scene once the first results are in";
                break;
            case Loads::WithinIt:
                ASSERT_GT(waitStarted, 0);
                ASSERT_GT(loaded, waitStarted);
                ASSERT_LT(loaded, waitStarted + c.splashDelay) << "the case loads within the wait";
                EXPECT_EQ(shows, 1);
                EXPECT_LE(entered - loaded, FRAME) << "the close of the ad opens the scene";
                break;
            case Loads::AfterIt:
                ASSERT_GT(waitStarted, 0);
                ASSERT_GT(loaded, waitStarted + c.splashDelay) << "the case loads after the wait";
                EXPECT_EQ(shows, 0) << "a late ad is ignored";
                EXPECT_GE(entered, waitStarted + c.splashDelay - 1e-9);
                EXPECT_LE(entered, waitStarted + c.splashDelay + FRAME) << "the scene at the wait's end";
                break;
        }
    }
}

TEST_F(StartupTest, TheStoredNoAdsSettingRemovesAdsAndSkipsTheAppOpenWait) {
    StartWithConfig("");
    Engine->Prefs().SetInt("nas", 1);
    std::vector<bool> noAds;
    Hooks().AdControlsOnNoAdsActivated = [&](bool on) { noAds.push_back(on); };
    Hooks().AdControlsAppOpenSplashDelay = [] { return 10; };
    Boot(CONSENT_TAP);
    ads::Glimmon::Config()->AutoLoadAppOpenAfterInit = true;
    const double took = RunUntilGame();
    ASSERT_TRUE(InGame());
    EXPECT_LT(took, 10.5) << "no app-open wait";
    EXPECT_EQ(AppManager::Instance()->ConsumableState(), AppConsumableState::REMOVEADS);
    EXPECT_EQ(noAds, std::vector<bool>{true});
}

TEST_F(StartupTest, WithoutTheAnalyticsFacadeTheStartUpSaysSoAndGoesOn) {
    StartWithConfig("");
    Hooks().AnalyticControlInitialized = [] { return false; };
    Hooks().TallyonPresent = [] { return false; };
    Boot(CONSENT_TAP);
    RunUntilGame();
    EXPECT_TRUE(InGame());
    EXPECT_EQ(Capture
                  ->Find(engine::LogType::Error,
                         "Analytics cannot start: the studio's service object carries no Tallyon.")
                  .size(),
              1u);
}

TEST_F(StartupTest, NetworkPollsRaiseStateChangedOnlyOnChanges) {
    StartWithConfig("");
    Boot();
    AppManager& manager = *AppManager::Instance();
    int changes = 0;
    manager.StateChanged().Subscribe([&] { ++changes; });
    manager.CheckNetworkState();
    Network->Value = platform::net::Reachability::NotReachable;
    kernel::InternetConnectionManager::Instance();
    Frames(250);  // the reachability poll sees it, then ours
    Network->Value = platform::net::Reachability::ReachableViaCarrierDataNetwork;
    Frames(250);
    EXPECT_EQ(changes, 2);

    int consumable = 0;
    manager.ConsumableStateChanged().Subscribe([&] { ++consumable; });
    manager.SetConsumableState(AppConsumableState::REMOVEADS);
    manager.SetConsumableState(AppConsumableState::REMOVEADS);
    EXPECT_EQ(consumable, 1);
}

}  // namespace
}  // namespace game::test
