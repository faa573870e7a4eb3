/*
 * Plays the game scene through wins, defeats, stage changes, pauses and ads, with the real
 * managers working together over small test levels. A test ends enemies by raising their Destroyed
 * event and the player by a hit, steps virtual time, and reads the result from the player data,
 * the fake screens, the pause state and the recorded analytics. The stored position given to
 * BootGame picks the level, so player data and settings that the start must see are set before
 * that call. Fades and popup delays follow the virtual clock, while the wait between ads follows a
 * separate wall clock that the test moves by hand.
 */
#include "tests/game/flow/LevelFlowFixture.h"

#include <limits>

#include "game/flow/InventoryManager.h"
#include "game/flow/ShopManager.h"

namespace game::test {
namespace {

using namespace std::chrono_literals;

TEST_F(LevelFlowTest, AWinPaysStoresAndLeadsThroughTheMapToTheNextLevel) {
    BootGame(3);
    EXPECT_EQ(Analytics, (std::vector<std::string>{"Start 3"}));
    InterstitialReady = true;
    KillAll();  // two tanks and a building; the persistent mortar does not count
    EXPECT_EQ(PlayerData::Coin(), 70) << "2 x 20 + 30";
    EXPECT_EQ(PlayerData::LastPlayedLevel(), 4);
    EXPECT_EQ(Analytics.back(), "Complete 3");
    EXPECT_EQ(Interstitials, 1) << "requested with the victory popup";
    EXPECT_TRUE(Screens->Opened.empty()) << "stored before any popup";
    // A second preferences object over the same file sees only what was written out, so a value
    // still held in memory would fail here.
    const engine::Preferences onDisk(Engine->Prefs().File());
    EXPECT_EQ(onDisk.GetInt("Coin"), 70) << "flushed, not only in memory";
    EXPECT_EQ(onDisk.GetInt("LastPlayedLevel"), 4);

    // The two runs bracket the popup's delay: nothing has opened 1.4 s after the win, and the
    // popup is there at 1.6 s.
    Run(1.4);
    EXPECT_TRUE(Screens->Opened.empty());
    Run(0.2);
    ASSERT_EQ(Screens->Opened, (std::vector<PopupType>{PopupType::Victory}));
    EXPECT_EQ(Screens->Requests[PopupType::Victory].earnedMoney, 70);
    EXPECT_TRUE(Paused());
    // The time scale follows the pause flag one frame later, so it is read after this frame and
    // not together with the flag.
    Frame();
    EXPECT_EQ(TimeScale(), 0.0);

    // The fade begins with the time scale at 0, so it has to advance on unscaled time or the map
    // would never open.
    Screens->RunCloseAction(PopupType::Victory);  // no loot box lies ahead: fade, then the map
    Run(1.1);
    EXPECT_FALSE(Screens->IsOpen(PopupType::Victory));
    ASSERT_TRUE(Screens->IsMapOpen());
    Frames(2);
    EXPECT_EQ(Level(), nullptr) << "disposed as the map uncovered";

    Screens->MapContinue();
    Run(0.6);
    EXPECT_FALSE(Screens->IsMapOpen());
    ASSERT_NE(Level(), nullptr);
    EXPECT_EQ(Enemies().size(), 3u) << "a fresh copy of the looped level";
    EXPECT_EQ(Analytics.back(), "Start 4");
    Frames(3);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(TimeScale(), 1.0);
    // The tanks destroyed in the won level must not carry over into the new session.
    EXPECT_EQ(SessionManager::Instance()->data.groundKills, 0);
}

TEST_F(LevelFlowTest, AWinAtTheDebugPagesMaximaKeepsCoinsAndPositionAtTheTop) {
    constexpr int top = std::numeric_limits<int>::max();
    // The win pays 70, which would pass the largest int by 60 from here. The position already
    // stands at the maximum, so adding one for the win would overflow too; both have to stay at
    // the limit.
    PlayerData::SetCoin(top - 10);
    BootGame(top);
    ASSERT_NE(Level(), nullptr) << "the level order reaches the top position";
    KillAll();
    EXPECT_EQ(PlayerData::Coin(), top) << "70 coins more stop at the limit";
    EXPECT_EQ(PlayerData::LastPlayedLevel(), top);
}

TEST_F(LevelFlowTest, ADefeatOffersOneContinueThenARetryStartsTheLevelAfresh) {
    BootGame(0);
    // One kill before the defeat gives the session something to keep, so the checks below can tell
    // a kept session from a disposed one.
    Kill(*Enemies()[0]);
    Player()->TakeHit(100);
    EXPECT_EQ(Analytics.back(), "Fail 0");
    EXPECT_TRUE(Screens->IsOpen(PopupType::Defeat)) << "at once";
    EXPECT_TRUE(SessionManager::Instance()->data.canContinue) << "kept for the continue";
    EXPECT_EQ(SessionManager::Instance()->data.groundKills, 1);
    EXPECT_TRUE(Player()->Stopped);

    // The defeat popup's continue, once its rewarded ad is granted.
    SessionManager::Instance()->ResumeSession();
    // A level that has reported its end stays silent until it is resumed, so this call is what
    // lets the second defeat come through.
    LevelManager::Instance()->ResumeLevel();
    Screens->Close(PopupType::Defeat, true);
    EXPECT_EQ(Player()->Health, SessionManager::CONTINUE_HEALTH);
    EXPECT_FALSE(Player()->Stopped);
    EXPECT_FALSE(Paused());

    Player()->TakeHit(100);
    // The first defeat kept the kill for a possible continue. The second finds none left, so the
    // session is dropped at once and the count is back at 0.
    EXPECT_EQ(SessionManager::Instance()->data.groundKills, 0) << "disposed: the continue is used up";
    ASSERT_TRUE(Screens->IsOpen(PopupType::Defeat));

    GameManager::Instance()->RetryLevel();
    Run(1.1);
    Frames(2);
    EXPECT_FALSE(Screens->IsOpen(PopupType::Defeat));
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(Player()->Health, 100) << "a new session";
    // A continue records no event of its own, which is why two Fail entries follow each other, and
    // a retry is recorded as Restart, not as another Start.
    EXPECT_EQ(Analytics, (std::vector<std::string>{"Start 0", "Fail 0", "Fail 0", "Restart 0"}));
    KillAll();
    // The tank destroyed before the first defeat would have made this 90 had its 20 coins been
    // carried into the retry.
    EXPECT_EQ(PlayerData::Coin(), 70) << "only the retried level's kills";
    EXPECT_EQ(PlayerData::LastPlayedLevel(), 1);
}

TEST_F(LevelFlowTest, AKillAfterTheDefeatLeavesTheStageForTheContinue) {
    BootGame(0);
    Player()->TakeHit(100);
    // All the enemies needed for the win die while the level counts as lost, so the stage is empty
    // but must not clear yet.
    KillAll();
    EXPECT_EQ(PlayerData::LastPlayedLevel(), 0) << "no win while defeated";
    EXPECT_EQ(Analytics.back(), "Fail 0");

    SessionManager::Instance()->ResumeSession();
    LevelManager::Instance()->ResumeLevel();
    // The win comes from ResumeLevel itself, as no kill and no frame follows it. The kills made
    // after the defeat are paid in full.
    EXPECT_EQ(PlayerData::LastPlayedLevel(), 1) << "the revived stage clears";
    EXPECT_EQ(PlayerData::Coin(), 70);
}

TEST_F(LevelFlowTest, ARankChangeShowsTheRankUpFirstAndTheVictoryWhenItCloses) {
    // The win from position 4 to 5 crosses into a new rank, so two popups are due and the victory
    // popup has to wait its turn.
    BootGame(4);
    InterstitialReady = true;
    KillAll();
    // An interstitial is available, but it belongs to the victory popup, so nothing is requested
    // while the rank-up is still ahead.
    EXPECT_EQ(Interstitials, 0);
    Run(1.6);
    ASSERT_EQ(Screens->Opened, (std::vector<PopupType>{PopupType::RankUp}));
    Screens->RunCloseAction(PopupType::RankUp);
    Screens->Close(PopupType::RankUp, true);
    EXPECT_EQ(Interstitials, 1) << "requested with the victory popup, at the rank-up's close";
    // Two frames are enough because the delay after the win was already spent before the rank-up
    // opened.
    Frames(2);
    ASSERT_EQ(Screens->Opened.back(), PopupType::Victory) << "without delay";

    // The fifth win offers the rate-us popup, whose opening closes the victory popup.
    Screens->RunCloseAction(PopupType::Victory);
    EXPECT_TRUE(Screens->IsOpen(PopupType::RateUs));
    EXPECT_FALSE(Screens->IsOpen(PopupType::Victory));
    EXPECT_TRUE(Paused()) << "paused throughout";
}

TEST_F(LevelFlowTest, AWinThatFillsTheBoxCollectsItBeforeAnyPopup) {
    BootGame(2);  // the box is full at three wins
    KillAll();
    // The box's content is owned and selected as soon as the win counts; the popup later only
    // shows it.
    EXPECT_EQ(InventoryManager::Instance()->GetQuantity("test_mortar_b"), 1);
    EXPECT_EQ(PlayerData::SelectedMortar(), "test_mortar_b");
    EXPECT_TRUE(Screens->Opened.empty());
    Run(1.6);
    Screens->RunCloseAction(PopupType::Victory);
    ASSERT_TRUE(Screens->IsOpen(PopupType::LootBox));
    const auto& box = Screens->Requests[PopupType::LootBox].lootBox;
    // Two of three wins were in the box before this level and three of three after it. Two thirds
    // has no exact float value, hence the tolerance.
    EXPECT_NEAR(box.before, 2.0f / 3.0f, 1e-6);
    EXPECT_FLOAT_EQ(box.after, 1.0f);
}

TEST_F(LevelFlowTest, InterstitialsWaitTheDelayAfterTheLastRewardedRequest) {
    BootGame(0);
    struct Case {
        bool ready;
        std::optional<std::chrono::milliseconds> sinceRewarded;
        int shown;
    };
    // The limit is strict: 10000 ms after the rewarded request still blocks and 10001 ms does not.
    // The rows without a rewarded request must stay first, because a request made in one row is
    // remembered in those that follow.
    const Case cases[] = {
        {true, std::nullopt, 1}, {false, std::nullopt, 0}, {true, 5000ms, 0},
        {true, 10000ms, 0},      {true, 10001ms, 1},       {false, 20000ms, 0},
    };
    for (const auto& c : cases) {
        auto& game = *GameManager::Instance();
        if (c.sinceRewarded) {
            RewardedReady = true;
            // The fixture's hook grants the reward at once, so no request is left running to make
            // the next row's request fail.
            game.ShowRewardedVideo({}, {});
            WallClock.Advance(*c.sinceRewarded);
        }
        InterstitialReady = c.ready;
        Interstitials = 0;
        game.ShowInterstitial({});
        EXPECT_EQ(Interstitials, c.shown) << "ready " << c.ready << ", after "
                                          << (c.sinceRewarded ? c.sinceRewarded->count() : -1) << " ms";
    }
}

TEST_F(LevelFlowTest, ASecondRewardedRequestWhileOneRunsFailsAtOnce) {
    BootGame(0);
    std::function<void()> grant;
    // This hook keeps the grant instead of calling it, which leaves the first request open while
    // the second is made.
    Engine->System<GameServiceHooks>().ShowRewardedVideo = [&](auto onSuccess, auto) { grant = onSuccess; };
    RewardedReady = true;
    int successes = 0, failures = 0;
    auto& game = *GameManager::Instance();
    game.ShowRewardedVideo([&] { ++successes; }, [&] { ++failures; });
    game.ShowRewardedVideo([&] { ++successes; }, [&] { ++failures; });
    // The refusal arrives through the second request's own failure callback before the call
    // returns. The first request is untouched and still gets its reward when the grant runs.
    EXPECT_EQ(failures, 1);
    grant();
    EXPECT_EQ(successes, 1);
}

// The pause flag from the application's focus and pause and from the popup list.
TEST_F(LevelFlowTest, ThePauseFollowsFocusSystemPauseAndPopups) {
    BootGame(0);
    struct Step {
        const char* event;
        bool paused;
    };
    // Focus and system pause are tracked separately, so the end of one does not lift a pause the
    // other still holds, and regaining focus does not lift a popup's pause. Closing the popup does
    // clear the flag, even with the system pause still on, as the last row shows.
    const std::vector<std::vector<Step>> sequences = {
        {{"focus false", true}, {"focus true", false}},
        {{"pause true", true}, {"focus true", true}, {"pause false", false}},
        {{"focus false", true}, {"pause true", true}, {"pause false", true}, {"focus true", false}},
        {{"popup", true}, {"focus false", true}, {"focus true", true}, {"close", false}},
        {{"popup", true}, {"pause true", true}, {"close", false}},
    };
    auto& game = *GameManager::Instance();
    for (const auto& sequence : sequences) {
        std::string trace;
        for (const auto& step : sequence) {
            const std::string event = step.event;
            trace += event + "; ";
            if (event == "focus false") game.OnApplicationFocus(false);
            if (event == "focus true") game.OnApplicationFocus(true);
            if (event == "pause true") game.OnApplicationPause(true);
            if (event == "pause false") game.OnApplicationPause(false);
            if (event == "popup") Screens->Open(PopupType::Shop, {});
            if (event == "close") Screens->Close(PopupType::Shop, true);
            Frame();
            EXPECT_EQ(Paused(), step.paused) << trace;
            EXPECT_EQ(TimeScale(), step.paused ? 0.0 : 1.0) << trace;
        }
        // A sequence can end with one of the two still set, as the last row does, so both are put
        // back before another begins.
        game.OnApplicationFocus(true);
        game.OnApplicationPause(false);
    }
}

TEST_F(LevelFlowTest, AChangeWithinTheFrameCancelsThePendingTimeScaleStep) {
    BootGame(0);
    auto& game = *GameManager::Instance();
    // The first change schedules a step to 0 and the second one to 1. If the first were not
    // cancelled, time could stand still with the flag cleared.
    game.Paused.SetValue(true);
    game.Paused.SetValue(false);
    Frame();
    EXPECT_EQ(TimeScale(), 1.0);
    game.Paused.SetValue(true);
    EXPECT_EQ(TimeScale(), 1.0) << "one frame of lag";
    Frame();
    EXPECT_EQ(TimeScale(), 0.0);
}

TEST_F(LevelFlowTest, ALeftOverPauseIsClearedHalfASecondAfterTheLevelStarts) {
    BootGame(0);
    // No popup is open, so nothing would ever clear this pause except the recovery after the load.
    // The time scale drops to 0 meanwhile, so the half second has to be counted in unscaled time.
    GameManager::Instance()->Paused.SetValue(true);
    LevelManager::Instance()->LoadLevel();
    Run(0.6);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Capture->Find(engine::LogType::Info, "Recovered pause state for level load").size(), 1u);
}

TEST_F(LevelFlowTest, StagesFadeIntoTheNextAndAnUnplaceableVehicleIsNotCounted) {
    BootGame(1);
    ASSERT_EQ(Player()->Type(), StationaryWeaponType::Mortar);
    // The counter is set after the boot because the first stage's plane is already in place by
    // then; set earlier, it would be used up on the plane.
    Unplaceable = 1;  // the first helicopter of the next stage finds no path
    KillAll();
    EXPECT_TRUE(Paused()) << "the fade between stages";
    // The next stage is built while the screen is covered, about halfway through the fade; the
    // second run of the same length takes it to its end.
    Run(0.55);
    EXPECT_EQ(Level()->StageIndex, 1);
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(Player()->Type(), StationaryWeaponType::AntiAir);
    // Two helicopters are created and one is refused. Counting both would leave the stage waiting
    // for a kill that cannot happen.
    EXPECT_EQ(Level()->CurrentEnemyCount, 1);
    EXPECT_EQ(Capture->Find(engine::LogType::Warning, "could not be placed").size(), 1u);
    Run(0.55);
    EXPECT_FALSE(Paused());
    // The refused helicopter keeps its place in the stage's list at index 0, so the one that was
    // placed is at index 1. Its kill alone wins the level.
    Kill(*Enemies()[1]);
    EXPECT_EQ(PlayerData::LastPlayedLevel(), 2);
    EXPECT_EQ(PlayerData::Coin(), 100) << "a plane and a helicopter";
}

TEST_F(LevelFlowTest, AStageWhoseVehiclesAllFailToPlaceClearsAtOnce) {
    BootGame(1);
    // With both refused the stage starts with no enemy left, so no kill can ever trigger its
    // clearing; it has to clear during its own set-up.
    Unplaceable = 2;  // neither helicopter of the last stage finds a path
    KillAll();
    Run(0.55);
    EXPECT_EQ(Analytics.back(), "Complete 1") << "the stage cleared and the level was won";
    EXPECT_EQ(PlayerData::LastPlayedLevel(), 2);
    EXPECT_EQ(Capture->Find(engine::LogType::Warning, "could not be placed").size(), 2u);
}

TEST_F(LevelFlowTest, AnInvalidSelectionSpawnsTheDefaultAndASelectionRebuildsTheWeapon) {
    // Stored before the boot so that the first spawn meets it. The spawn also writes the default
    // back, so the unknown name does not remain in the player data.
    PlayerData::SetSelectedMortar("no_such_weapon");
    BootGame(0);
    EXPECT_EQ(PlayerData::SelectedMortar(), "test_mortar");
    ASSERT_NE(Player(), nullptr);
    Player()->TakeHit(30);
    TestPlayer* before = Player();
    // The level is played with a mortar, so the weapon in use must survive a selection made for a
    // different type.
    ShopManager::Instance()->SetSelected(ShopItemCategory::AntiAir, "test_antiair");
    EXPECT_EQ(Player(), before) << "another type changes nothing";
    ShopManager::Instance()->SetSelected(ShopItemCategory::Mortar, "test_mortar_b");
    ASSERT_NE(Player(), before);
    // The rebuilt weapon takes over 100 - 30 = 70 health instead of starting full, so changing
    // weapons is no way to heal.
    EXPECT_EQ(Player()->Health, 70) << "the health stored for the type";
    // The enemies have to be pointed at the new weapon, since the one they were aiming at has been
    // replaced.
    EXPECT_EQ(Enemies()[0]->Target.Get(), Player());
}

TEST_F(LevelFlowTest, ADestroyedGameManagerHearsNoMoreLevelEvents) {
    BootGame(0);
    engine::Destroy(GameManager::Instance()->GetGameObject());
    Frame();
    // These events are static and outlive the manager, so they can still be raised here. A
    // subscription left behind would move the position or add an analytics entry.
    LevelManager::LevelCompleted().Raise({true});
    LevelManager::LevelLoaded().Raise();
    EXPECT_EQ(PlayerData::LastPlayedLevel(), 0);
    EXPECT_EQ(Analytics, (std::vector<std::string>{"Start 0"}));
}

// The parameters are whether cross promotion is enabled, the number of wins reached by the level
// played, and the popup expected for it.
class CrossPromotionTest : public LevelFlowTest,
                           public ::testing::WithParamInterface<std::tuple<bool, int, PopupType>> {};

TEST_P(CrossPromotionTest, EveryTenthWinShowsTheLargePanel) {
    const auto [enabled, wonLevels, expected] = GetParam();
    AppSettings::CrossPromoEnabled = enabled;
    // The stored position is one less than the wins wanted, because the level played here adds the
    // last one.
    BootGame(wonLevels - 1);
    KillAll();
    Run(1.6);
    ASSERT_FALSE(Screens->Opened.empty());
    EXPECT_EQ(Screens->Opened.back(), expected);
}

// The tenth and twentieth wins show the large panel, their neighbours 9 and 11 do not, and the
// disabled setting takes it away from the tenth as well.
INSTANTIATE_TEST_SUITE_P(Wins, CrossPromotionTest,
                         ::testing::Values(std::tuple{true, 10, PopupType::VictoryWithHalfCP},
                                           std::tuple{true, 20, PopupType::VictoryWithHalfCP},
                                           std::tuple{true, 11, PopupType::Victory},
                                           std::tuple{true, 9, PopupType::Victory},
                                           std::tuple{false, 10, PopupType::Victory}));

}  // namespace
}  // namespace game::test
