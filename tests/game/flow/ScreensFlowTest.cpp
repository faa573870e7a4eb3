/*
 * Plays the real game scene through wins, defeats, settings and popups by raising button clicks
 * and stepping frames, then checks screens, stored progress, pause state and log. Start() builds
 * the engine, registers the component types and installs the ad hooks; BootGame() then stores the
 * progress and loads the scene. Settings or services that the scene picks up while loading are put
 * in place between the two. The hooks share state with the tests: they read RewardedReady, count
 * RewardedShown and fill Listeners and Analytics. Delays and animations pass only as Run() steps
 * through them, so the order of presses and waits matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/RegisterAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RegisterAudio.h"
#include "engine/camera/RegisterCamera.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/render/RegisterRender.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/combat/RegisterCombat.h"
#include "game/flow/AudioManager.h"
#include "game/flow/InventoryManager.h"
#include "game/ui/screens/CrossPromoViewModelSmall.h"
#include "game/ui/screens/DefeatViewModel.h"
#include "game/ui/screens/ICrossPromoSource.h"
#include "game/ui/screens/LootBoxViewModel.h"
#include "game/ui/screens/MapView.h"
#include "game/ui/screens/RankUpViewModel.h"
#include "game/ui/screens/RateUsViewModel.h"
#include "game/ui/screens/RegisterScreens.h"
#include "game/ui/screens/ScreenServices.h"
#include "game/ui/screens/SettingsViewModel.h"
#include "game/ui/screens/TopBarViewModel.h"
#include "game/ui/screens/VictoryViewModel.h"
#include "game/ui/zeltmark/GameUIModule.h"
#include "game/ui/zeltmark/RegisterZeltmark.h"
#include "localization/RegisterLocalization.h"
#include "sdk/eventlog/EventLog.h"
#include "tests/game/flow/LevelFlowFixture.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// The packaged resources with the test levels and their economy laid over them: the real
// scene "Game", its screens and their registry, on levels whose enemies the test destroys.
fs::path ResourcesWithTestLevels() {
    // The process id keeps test processes running side by side out of each other's folder.
    const fs::path folder =
        fs::temp_directory_path() / ("screens-flow-resources-" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id would make the plain copy below fail on
    // files that already exist.
    fs::remove_all(folder);
    const fs::path source(GAME_SOURCE_DIR);
    fs::copy(source / "assets/resources", folder, fs::copy_options::recursive);
    const fs::path levels = source / "tests/game/flow/leveldata/resources";
    for (const auto& entry : fs::directory_iterator(levels)) {
        // The packaged scenes stay in place, so the tests run on the real "Game" and not on a test
        // scene.
        if (entry.path().filename() == "Scenes") continue;
        // Test data replaces packaged files of the same name, while packaged files without a
        // counterpart stay.
        fs::copy(entry.path(), folder / entry.path().filename(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    return folder;
}

// The game scene with the flow, the economy and the real screens, driven the way a player
// does: through the screens' buttons. Ads are simulated through the game's service hooks.
class ScreensFlowTest : public engine::test::EngineFixture {
protected:
    // Resources is a member and so is built after the base class. The start is deferred so that
    // the tweak, which reads the folder, runs from Start() in the body, when the member exists.
    ScreensFlowTest()
        : EngineFixture(
              {.Resources = "",
               .Tag = "screens-flow",
               .FrameStep = 0.01,
               .Tweak = [this](engine::EngineSettings& settings) { settings.ResourcesFolder = Resources; },
               .Deferred = true}) {
        Start();
    }
    // The engine goes first and the folder last, since the engine has its resources there.
    ~ScreensFlowTest() override {
        Engine.reset();
        kernel::ResetSingletons();
        fs::remove_all(Resources);
    }

    // A fresh engine with `settings` merged over the packaged ones.
    void Start(const nlohmann::json& settings = nlohmann::json::object()) {
        // The constructor has already started an engine when a test calls this again, so the old
        // one is destroyed before the singletons are reset and a new one is built.
        Engine.reset();
        kernel::ResetSingletons();
        // These settings are static and outlive an engine: without the reset, the
        // CrossPromoEnabled one test sets would carry over into the next.
        AppSettings::ResetToBuiltIn();
        StartEngine([&settings](engine::EngineSettings& engineSettings) {
            engineSettings.Settings.Merge(settings);
            // The language files, wherever the test runs.
            engineSettings.PackagedFolder = std::filesystem::path(GAME_SOURCE_DIR) / "assets/packaged";
        });
        // The registrations are repeated here because each start brings a new engine, and they
        // come before BootGame() loads a scene that uses these types.
        auto& registry = Engine->GetRegistry();
        engine::RegisterPhysics(registry);
        engine::RegisterAudio(registry);
        engine::RegisterCamera(registry);
        engine::render::RegisterRender(registry);
        engine::RegisterAnimation(registry);
        engine::ui::RegisterUi(registry);
        // The screens' labels are localized, as in the game.
        localization::RegisterLocalization(registry);
        RegisterCombat(registry);
        RegisterZeltmark(registry);
        RegisterScreens(registry);
        RegisterFlow(registry);
        RegisterTestActors(registry);
        auto& services = Engine->System<GameServiceHooks>();
        // Evaluated on each call, so a test can make an ad ready after the scene has booted.
        services.RewardedVideoReady = [this] { return RewardedReady; };
        services.InterstitialReady = [] { return false; };
        services.NoInternetPopup = [] { return false; };
        // The ad succeeds inside the call itself, so its reward can be checked right after the
        // press, without running frames. The failure callback is ignored.
        services.ShowRewardedVideo = [this](auto onSuccess, auto) {
            ++RewardedShown;
            onSuccess();
        };
        // Kept so that a test can announce an ad by calling the listener. The function handed back
        // ends the listening by emptying the list.
        services.ListenRewardedReadyStatus = [this](std::function<void(bool)> listener) {
            Listeners.push_back(std::move(listener));
            return [this] { Listeners.clear(); };
        };
        services.TriggerLevelStateEvent = [this](const std::string& state, int level) {
            Analytics.push_back(state + " " + std::to_string(level));
        };
    }

    // The number counts the levels already won: with 3 the top bar shows level 4, and the next win
    // is the fourth. It is stored before the boot so that the scene starts from it.
    void BootGame(int lastPlayedLevel) {
        PlayerData::SetLastPlayedLevel(lastPlayedLevel);
        Engine->Boot("Game");
        Frames(3);
    }

    template <typename TViewModel>
    TViewModel& Screen() {
        auto* viewModel = GameUIModule::Instance()->Get<TViewModel>();
        // An ASSERT needs a function returning void, and this one returns a reference, so a
        // missing screen is recorded with EXPECT.
        EXPECT_NE(viewModel, nullptr);
        return *viewModel;
    }
    template <typename TViewModel>
    bool IsOpened() {
        return Screen<TViewModel>().GetView().IsOpened();
    }
    // A press, when the button can take one.
    static void Press(const engine::Ref<engine::ui::Button>& button, const std::string& what) {
        // A failed ASSERT leaves just this function: the click is not raised, the failure is
        // recorded, and the calling test goes on.
        ASSERT_TRUE(button) << what;
        ASSERT_TRUE(button->GetGameObject().ActiveInHierarchy()) << what << " is hidden";
        ASSERT_TRUE(button->IsInteractable()) << what << " takes no press";
        button->OnClick.Raise();
    }
    static void Tap(ModernToggleElement& toggle) { toggle.OnPointerClick({}); }

    LevelBehaviour* Level() const {
        // Null when there is no current level or when it is of another type, which Player() relies
        // on.
        return dynamic_cast<LevelBehaviour*>(LevelManager::Instance()->CurrentLevel());
    }
    TestPlayer* Player() const { return Level() ? dynamic_cast<TestPlayer*>(Level()->Player()) : nullptr; }
    // Wins the current stage by raising the enemies' own Destroyed event. Empty entries and
    // persistent enemies are passed over.
    void KillAll() {
        for (const auto& enemy : Level()->CurrentStage().Enemies)
            if (enemy && !enemy->Persistent) enemy->Destroyed.Raise();
    }
    // Adding 0.5 rounds to the nearest frame. At a step of 0.01, 1.7 s divides to about 170, and a
    // result just below that would otherwise be cut to 169.
    void Run(double seconds) { Frames(static_cast<int>(seconds / FrameStep + 0.5)); }
    bool Paused() const { return GameManager::Instance()->Paused.Value(); }
    TopBarModel& TopBar() { return *Screen<TopBarViewModel>().Model(); }
    // Through the map to the next level: the overlay uncovers on the map, whose continue covers
    // the screen again and uncovers it on the next level.
    void RunToNextLevel() {
        // The last popup must already be closing when this is called: the map is expected to be
        // open after these few frames.
        Run(0.1);
        ASSERT_TRUE(GameUIManager::Instance()->IsMapOpen());
        EXPECT_FALSE(TopBar().LevelIndicatorVisible.Value());
        auto* map = Engine->Scenes().FindFirstObjectByType<MapView>();
        ASSERT_NE(map, nullptr);
        Run(4.0);  // the map walks to the next level, then offers continue
        Press(map->continueButton, "the map's continue");
        Run(0.7);
        EXPECT_FALSE(GameUIManager::Instance()->IsMapOpen());
    }
    // Takes the number of levels won including the one just finished. After BootGame(2) and a win
    // it is 3: the last event must be "Start 3" and the top bar must show 4.
    void ExpectNextLevelStarted(int lastPlayedLevel) {
        ASSERT_NE(Level(), nullptr);
        EXPECT_EQ(Analytics.back(), "Start " + std::to_string(lastPlayedLevel));
        EXPECT_FALSE(Paused());
        EXPECT_EQ(Engine->GetTime().TimeScale(), 1.0);
        EXPECT_EQ(TopBar().Level.Value(), lastPlayedLevel + 1);
        EXPECT_TRUE(TopBar().LevelIndicatorVisible.Value());
        EXPECT_FALSE(GameUIManager::Instance()->AnyPopupActive());
    }

    fs::path Resources = ResourcesWithTestLevels();
    bool RewardedReady = false;
    int RewardedShown = 0;
    // The latest entry belongs to the screen that asked last, which is why a test calls back().
    std::vector<std::function<void(bool)>> Listeners;
    std::vector<std::string> Analytics;
    engine::ScopedLogCapture Capture;
};

TEST_F(ScreensFlowTest, TheSceneRegistersItsScreensAndOpensTheTopBar) {
    BootGame(3);
    // Screens added to the scene or taken out of it change this count.
    ASSERT_EQ(GameUIModule::Instance()->Count(), 11u);
    EXPECT_TRUE(IsOpened<TopBarViewModel>());
    EXPECT_EQ(TopBar().Level.Value(), 4);
    EXPECT_TRUE(TopBar().LevelIndicatorVisible.Value());
    EXPECT_FALSE(Paused()) << "the top bar is no popup";
    EXPECT_NE(ScreenServices::Current().Economy, nullptr);
    EXPECT_FALSE(Capture->Contains(engine::LogType::Error));
    EXPECT_FALSE(Capture->Contains(engine::LogType::Warning));

    // Destroyed inside the test so that the cleared services can be checked; the destructor's own
    // reset then finds nothing left to destroy.
    Engine.reset();
    EXPECT_EQ(ScreenServices::Current().Flow, nullptr) << "cleared with the scene";
    EXPECT_EQ(ScreenServices::Current().Economy, nullptr);
}

TEST_F(ScreensFlowTest, AWinDoubledByAnAdFillsTheLootBoxWhoseAdRewardIsClaimedThenTheNextLevel) {
    BootGame(2);  // the box is full at three wins
    RewardedReady = true;
    KillAll();
    // The win pays 70 coins at once, before the victory popup opens.
    EXPECT_EQ(PlayerData::Coin(), 70);
    EXPECT_EQ(PlayerData::SelectedMortar(), "test_mortar_b") << "the box's free reward, before any popup";
    Run(1.7);  // 1.5 s, then the opening
    ASSERT_TRUE(IsOpened<VictoryViewModel>());
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(TopBar().ShowMoney.Value());

    auto& victory = Screen<VictoryViewModel>();
    Press(victory.GetView().multiplyRewardAdButton, "doubling");
    EXPECT_EQ(RewardedShown, 1);
    // 70 for the win and 70 for the ad. The amount is stored during the press, since the simulated
    // ad succeeds immediately.
    EXPECT_EQ(PlayerData::Coin(), 140) << "the reward once more";
    EXPECT_FALSE(victory.GetView().multiplyRewardAdButton->IsInteractable()) << "paid once";
    Run(1.3);
    // The top bar keeps its own figure, checked here only after it has had time to catch up with
    // the stored 140.
    EXPECT_EQ(TopBar().Money.Value(), 140);
    // Nobody presses continue: after a doubled reward the popup closes by itself and makes way for
    // the box.
    Run(1.0);
    EXPECT_FALSE(IsOpened<VictoryViewModel>());
    ASSERT_TRUE(IsOpened<LootBoxViewModel>()) << "the box lies ahead";
    EXPECT_TRUE(Paused()) << "paused throughout";

    auto& box = Screen<LootBoxViewModel>();
    EXPECT_EQ(box.Model()->RewardId.Value(), "test_antitank");
    Run(1.5);  // the bar fills and the box opens
    EXPECT_NEAR(box.Model()->FillPercentage.Value(), 1.0f, 1e-6);
    Press(box.GetView().claimWithAdButton, "claim with an ad");
    EXPECT_EQ(RewardedShown, 2);
    // Claiming both adds the item to the inventory and selects it.
    EXPECT_EQ(InventoryManager::Instance()->GetQuantity("test_antitank"), 1);
    EXPECT_EQ(PlayerData::SelectedAntiTank(), "test_antitank");

    Run(1.1);  // the fade in, then the level goes and the box closes at once
    EXPECT_FALSE(box.GetView().IsActive());
    RunToNextLevel();
    ExpectNextLevelStarted(3);
    // The box's reward was an item, so the balance is still the doubled 140.
    EXPECT_EQ(PlayerData::Coin(), 140);
    EXPECT_FALSE(Capture->Contains(engine::LogType::Error));
}

TEST_F(ScreensFlowTest, ARankChangeShowsTheRankUpThenTheVictoryThenTheRateUsOnce) {
    BootGame(4);  // the fifth win: a new rank, and the rate-us threshold
    KillAll();
    Run(1.7);
    ASSERT_TRUE(IsOpened<RankUpViewModel>());
    // The two popups come one after the other: the victory has to wait until the rank-up is
    // closed.
    EXPECT_FALSE(IsOpened<VictoryViewModel>());
    auto& rankUp = Screen<RankUpViewModel>();
    Run(1.2);  // the badges slide, then the close button shows
    Press(rankUp.GetView()._closeButton, "rank-up close");
    Run(0.6);
    EXPECT_FALSE(IsOpened<RankUpViewModel>());
    ASSERT_TRUE(IsOpened<VictoryViewModel>()) << "without delay once the rank-up has closed";

    auto& victory = Screen<VictoryViewModel>();
    EXPECT_FALSE(victory.Model()->CanWatchAd.Value()) << "no ad ready";
    // Calling the listener updates the popup that is already open, without a reopening.
    // RewardedReady stays false, so the change comes from the callback alone.
    Listeners.back()(true);  // an ad becomes ready while the popup shows
    EXPECT_TRUE(victory.Model()->CanWatchAd.Value());
    Run(2.1);  // the continue button's delay
    Press(victory.GetView().continueButton, "continue");
    Run(1.0);
    // The ad was on offer but not watched, so the 70 coins are not doubled.
    EXPECT_EQ(PlayerData::Coin(), 70) << "the plain reward";
    ASSERT_TRUE(IsOpened<RateUsViewModel>());
    EXPECT_FALSE(IsOpened<VictoryViewModel>()) << "closed by the rate-us popup";
    EXPECT_TRUE(Paused());

    // Index 3 is the fourth star. The press alone stores the rating, before the popup has closed.
    Press(Screen<RateUsViewModel>().GetView()._stars[3], "four stars");
    EXPECT_TRUE(PlayerData::RatedUs());
    Run(1.1);
    EXPECT_FALSE(Screen<RateUsViewModel>().GetView().IsActive());
    RunToNextLevel();
    // Five levels are won now, so the event is "Start 5" and the top bar shows 6.
    ExpectNextLevelStarted(5);
    EXPECT_FALSE(Capture->Contains(engine::LogType::Error));
}

TEST_F(ScreensFlowTest, ADefeatIsContinuedOnceThroughAnAdAndThenRetried) {
    BootGame(0);
    RewardedReady = true;
    // The hit equals the full health of a new session, 100, so one is enough for a defeat.
    Player()->TakeHit(100);
    ASSERT_TRUE(Screen<DefeatViewModel>().GetView().IsActive());
    EXPECT_EQ(Analytics.back(), "Fail 0");
    Run(0.6);
    auto& defeat = Screen<DefeatViewModel>();
    Press(defeat.GetView().continueAdButton, "continue");
    EXPECT_EQ(RewardedShown, 1);
    Run(0.6);
    EXPECT_FALSE(defeat.GetView().IsActive());
    // Continuing keeps the session and its player: health is set to the continue amount, not to
    // the full 100 that the retry gives further down.
    EXPECT_EQ(Player()->Health, SessionManager::CONTINUE_HEALTH);
    EXPECT_FALSE(Player()->Stopped);
    EXPECT_FALSE(Paused());

    // A second defeat in the same session, this time answered with retry.
    Player()->TakeHit(100);
    Run(0.6);
    ASSERT_TRUE(defeat.GetView().IsOpened());
    Press(defeat.GetView().retryButton, "retry");
    Run(1.2);
    EXPECT_FALSE(defeat.GetView().IsActive());
    // Looked up again through the level, because the retry starts a new session and a pointer
    // taken earlier could belong to the old one.
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(Player()->Health, 100) << "a new session";
    // The continue leaves no event of its own: between the two defeats nothing is reported, and
    // the retry adds "Restart 0" without another "Start 0".
    EXPECT_EQ(Analytics, (std::vector<std::string>{"Start 0", "Fail 0", "Fail 0", "Restart 0"}));
    Frames(3);
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(Capture->Contains(engine::LogType::Error));
}

TEST_F(ScreensFlowTest, TheSettingsTogglesAreStoredAndShownOnTheNextOpening) {
    BootGame(0);
    auto* audio = AudioManager::Instance();
    ASSERT_TRUE(audio);
    // The clicks play from the source on the audio manager's own object, so its state tells both
    // that a button clicked and whether sound is muted.
    auto* click = audio->GetGameObject().GetComponent<engine::AudioSource>();
    ASSERT_TRUE(click);
    Press(Screen<TopBarViewModel>().GetView().settingsButton, "settings");
    EXPECT_TRUE(click->IsStarted()) << "the button clicked";
    EXPECT_FALSE(click->Mute);
    Run(0.6);
    auto& settings = Screen<SettingsViewModel>();
    ASSERT_TRUE(settings.GetView().IsOpened());
    EXPECT_TRUE(Paused());
    ASSERT_TRUE(settings.GetView().audioToggle && settings.GetView().vibrationToggle);
    EXPECT_TRUE(settings.GetView().audioToggle->State());
    Tap(*settings.GetView().audioToggle);
    Tap(*settings.GetView().vibrationToggle);
    // The taps are given 0.3 s before the stored values are read.
    Run(0.3);
    EXPECT_FALSE(PlayerData::SoundEnabled());
    EXPECT_FALSE(PlayerData::VibrationEnabled());
    EXPECT_TRUE(click->Mute) << "sound off silences the clicks";
    Press(settings.GetView().topCloseButton, "close");
    Run(0.6);
    EXPECT_FALSE(settings.GetView().IsActive());
    EXPECT_FALSE(Paused());

    Press(Screen<TopBarViewModel>().GetView().settingsButton, "settings again");
    Run(0.6);
    // Opened a second time, the toggle must take its state from the stored setting. The tap that
    // follows then turns sound on again.
    EXPECT_FALSE(settings.GetView().audioToggle->State()) << "shown as stored";
    Tap(*settings.GetView().audioToggle);
    Run(0.3);
    EXPECT_TRUE(PlayerData::SoundEnabled());
    EXPECT_FALSE(click->Mute) << "the paused game's popup clicks";
    EXPECT_FALSE(Capture->Contains(engine::LogType::Error));
}

TEST_F(ScreensFlowTest, TheStoresReviewFlowRunsItsTwoStepsAndLogsAFailedOne) {
    // The two errors are fed in through the settings, and steps lists what the event log must hold
    // afterwards. A failed request ends the flow before the launch; a failed launch is still
    // logged as a step.
    struct Case {
        const char* requestError;
        const char* launchError;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"", "", {"requestReviewFlow", "launchReviewFlow"}},
        {"PLAY_STORE_NOT_FOUND", "", {"requestReviewFlow"}},
        {"", "INTERNAL_ERROR", {"requestReviewFlow", "launchReviewFlow"}},
    };
    for (const auto& c : cases) {
        // Each case gets a new data folder, as the event log lies there and the steps of the case
        // before would otherwise be counted again.
        RenewDataFolder();
        Start({{"sdk", {{"review", {{"requestError", c.requestError}, {"launchError", c.launchError}}}}}});
        // Cleared after the start and before the boot, so messages from starting the engine do not
        // count towards the errors checked below.
        Capture->Clear();
        BootGame(0);
        ASSERT_TRUE(ScreenServices::Current().RequestReview);
        ScreenServices::Current().RequestReview();
        Frames(3);
        std::vector<std::string> steps;
        // The log holds one JSON object per line. Events of other services may be in it too, so
        // only those marked "review" are collected, in the order they were written.
        std::ifstream events(DataFolder() / sdk::EventLog::FILE_NAME);
        for (std::string line; std::getline(events, line);)
            if (auto event = nlohmann::json::parse(line); event["sdk"] == "review")
                steps.push_back(event["kind"]);
        EXPECT_EQ(steps, c.steps) << c.requestError << c.launchError;
        // No case sets both errors, so joining them gives the one that is expected in the log, or
        // an empty text for the case without a failure.
        const std::string error = std::string(c.requestError) + c.launchError;
        if (error.empty())
            EXPECT_FALSE(Capture->Contains(engine::LogType::Error));
        else
            EXPECT_EQ(Capture->Find(engine::LogType::Error, error).size(), 1u);
    }
}

// What the integrations hand the game scene for its cross-promotion panels: three games, each
// with a token per panel and an image that is there; impressions are noted.
class TestCrossPromoSource : public ICrossPromoSource {
public:
    // Keeps a reference, so the vector must outlive the source. The test declares it first and
    // destroys the engine before it goes out of scope.
    explicit TestCrossPromoSource(std::vector<std::string>& impressions) : _impressions(impressions) {}

    std::optional<std::vector<PromotedGame>> GetCrossPromo() override {
        // The three games are identical, so the outcome does not depend on which one a panel
        // picks. The tokens differ by panel, which lets the test tell from the recorded address
        // which panel made the impression.
        const PromotedGame game{{"i0", "i1", "i2"}, {"win", "large", "map"}, {"large.png"}, {"small.png"}};
        return std::vector<PromotedGame>{game, game, game};
    }
    // Each name yields a sprite, so no picture is missing from the cache.
    std::shared_ptr<engine::ui::Sprite> GetCacheSprite(const std::string&) override {
        return std::make_shared<engine::ui::Sprite>();
    }
    std::string TrackerLinkAddress() const override { return "http://127.0.0.1:9"; }
    // Nothing is sent: the address is noted for the test to compare.
    void SendWebRequest(const std::string& url) override { _impressions.push_back(url); }

private:
    std::vector<std::string>& _impressions;
};

TEST_F(ScreensFlowTest, TheVictoryPopupsCrossPromotionPanelShowsAGameOfTheIntegrationsSource) {
    std::vector<std::string> impressions;
    // Set after the start, which installs the other hooks, and before the boot, so that the scene
    // finds it.
    Engine->System<GameServiceHooks>().MakeCrossPromoSource = [&impressions] {
        return std::make_unique<TestCrossPromoSource>(impressions);
    };
    AppSettings::CrossPromoEnabled = true;
    BootGame(3);  // the fourth win: an even count shows the small panel
    ASSERT_NE(ScreenServices::Current().CrossPromo, nullptr);
    KillAll();
    Run(1.7);
    ASSERT_TRUE(IsOpened<VictoryViewModel>());
    const auto& panel = Screen<VictoryViewModel>().GetView().crossPromo;
    ASSERT_TRUE(panel);
    ASSERT_NE(panel->GetView().PromoImage(), nullptr);
    EXPECT_TRUE(panel->GetView().PromoImage()->Sprite) << "the picture is shown";
    // One entry exactly: the address is the tracker's, then "/impression/", then "win", the first
    // of the game's three tokens.
    EXPECT_EQ(impressions, std::vector<std::string>{"http://127.0.0.1:9/impression/win"});

    Engine.reset();
    EXPECT_EQ(ScreenServices::Current().CrossPromo, nullptr) << "cleared with the scene";
}

}  // namespace
}  // namespace game::test
