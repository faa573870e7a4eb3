/*
 * Boots the packaged game scene on a headless engine and checks it from outside: levels won and
 * lost, coins paid, popups opened, health bars drawn. GameSceneTest owns the engine and the auto
 * player, and its Play loop carries the winning and losing tests: feed input, run a frame, answer
 * the popups, until a win, a loss or the time limit. Fixtures derived from it repeat one scenario
 * over frame rates, weapons, broken templates or bonus levels. One test boots nothing and works
 * out from the templates alone whether each target can be aimed at. Settings and singletons are
 * shared by the whole process, so a test changes them only after the fixture's constructor has
 * reset them and before BootGame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/SplinePath.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/log/CapturingLogSink.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/AirChaseEnemyVehicleBehaviour.h"
#include "game/combat/AirChaseMode.h"
#include "game/combat/FuryRoadEnemyCharacterAttackerController.h"
#include "game/combat/FuryRoadEnemyVehicleBehaviour.h"
#include "game/combat/FuryRoadMode.h"
#include "game/combat/HealthBarContainer.h"
#include "game/combat/ICombatFlow.h"
#include "game/combat/IGetHitReceiver.h"
#include "game/combat/MortarBulletBehaviour.h"
#include "game/combat/MortarPlayerBehaviour.h"
#include "game/combat/PlayerController.h"
#include "game/combat/TutorialManager.h"
#include "game/combat/WorldSpaceAnchorElement.h"
#include "game/flow/AppSettings.h"
#include "game/flow/BonusLevelBehaviour.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameServiceHooks.h"
#include "game/flow/GameUIManager.h"
#include "game/flow/LevelBehaviour.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelStage.h"
#include "game/flow/PlayerData.h"
#include "game/flow/RegisterFlow.h"
#include "game/flow/SessionManager.h"
#include "game/ui/screens/RegisterScreens.h"
#include "game/ui/zeltmark/RegisterZeltmark.h"
#include "kernel/toolkit/SingletonReset.h"
#include "localization/RegisterLocalization.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/game/combat/AutoPlayer.h"
#include "tests/game/combat/CombatRegistration.h"
#include "tests/game/flow/FakeScreens.h"

namespace game::test {
namespace {

// The packaged game scene with the game flow and combat, on the virtual clock, with the
// screens faked: the test plays the player's part at every popup and on the level map.
class GameSceneTest : public engine::test::EngineFixture {
protected:
    // The engine is started here but the scene is not booted, which leaves a test room to change
    // AppSettings or edit a loaded template before it calls BootGame.
    GameSceneTest()
        : EngineFixture({.Resources = "assets/resources", .Tag = "game-scene", .Deferred = true}) {
        // The resets come before the engine starts, so nothing left by an earlier test in the
        // process reaches this one's start.
        kernel::ResetSingletons();
        AppSettings::ResetToBuiltIn();
        // One seed for the enemies' draws: a level the player loses is lost on every run, not
        // on an unlucky one.
        StartEngine([](engine::EngineSettings& settings) { settings.RandomSeed = 7; });
        auto& registry = Engine->GetRegistry();
        RegisterCombatWithEngine(registry);
        localization::RegisterLocalization(registry);  // the screens' labels are localized
        RegisterZeltmark(registry);
        RegisterScreens(registry);
        RegisterFlow(registry);
        // These hooks give fixed answers, so a run does not depend on an ad being ready or on a
        // connection.
        auto& services = Engine->System<GameServiceHooks>();
        services.RewardedVideoReady = [] { return false; };
        services.InterstitialReady = [] { return false; };
        services.NoInternetPopup = [] { return false; };
    }
    // The engine goes first, while the singletons its objects may still reach exist; the flow
    // pointer and the singletons follow. Player is a member and is destroyed only after this body,
    // when the engine it refers to is gone, so nothing may call it from here on.
    ~GameSceneTest() override {
        Engine.reset();
        CombatFlow::Set(nullptr);
        kernel::ResetSingletons();
    }

    // The argument is the number of levels already won, so 0 starts the first level of the order
    // and 3 the fourth. It is stored before the boot, and the faked screens go in before the first
    // frame is run.
    void BootGame(int lastPlayedLevel) {
        PlayerData::SetLastPlayedLevel(lastPlayedLevel);
        Engine->Boot("Game");
        auto screens = std::make_unique<FakeScreens>();
        Screens = screens.get();
        GameUIManager::Instance()->SetScreens(std::move(screens));
        Player = std::make_unique<AutoPlayer>(*Engine);
        // Tests read the current level right after BootGame, so the frames it needs to load are
        // run here.
        Frames(3);
    }

    // Null when there is no current level or when it is not a LevelBehaviour, so check it before
    // reading a stage or a player from it.
    LevelBehaviour* Level() const {
        return dynamic_cast<LevelBehaviour*>(LevelManager::Instance()->CurrentLevel());
    }

    // The player's part outside the level: each popup's continue as it opens, then the map's.
    void AnswerScreens() {
        // The size is read anew on each pass, so a popup that a callback opens is answered in the
        // same call.
        for (; _answered < Screens->Opened.size(); ++_answered) {
            const PopupType type = Screens->Opened[_answered];
            if (type == PopupType::LootBox) {
                // The loot box's continue: under a fade, the level goes and the next comes.
                GameUIManager::Instance()->FadeIn(
                    {},
                    [this] {
                        // The old level is disposed of before the next is asked for, so there may
                        // be no current level for a while; Play allows for a null one.
                        LevelManager::Instance()->DisposeLevel();
                        Screens->Close(PopupType::LootBox, false);
                        GameManager::Instance()->ToNextLevel();
                    },
                    1.0f, 0.0f);
            } else if (auto action = Screens->Requests[type].onClosed) {
                // The action is a copy, so it stays valid even if running it opens the same popup
                // again and replaces the stored request.
                action();
            }
        }
        // The callback is taken out before it runs: it cannot run twice, and one that it sets
        // itself for the next map is kept.
        if (Screens->IsMapOpen() && Screens->MapContinue) std::exchange(Screens->MapContinue, {})();
    }

    // Plays until the level is won and the next one runs, the level is lost or the time is up;
    // the seconds played.
    double Play(bool shoot, double seconds) {
        // One more than the wins so far: started after 3 wins, the level counts as won once the
        // stored number reads 4.
        const int target = PlayerData::LastPlayedLevel() + 1;
        // The next level may be a bonus level, which is no standard level.
        const engine::Ref<LevelBehaviourBase> played(LevelManager::Instance()->CurrentLevel());
        // Time is counted in frame steps, not by the wall clock, so a limit of 300 s at 30 frames
        // a second is about 9000 passes however fast the machine is.
        double t = 0;
        for (; t < seconds; t += FrameStep) {
            LevelBehaviourBase* current = LevelManager::Instance()->CurrentLevel();
            const bool next = current && current != played.Get();
            // The win alone is not enough to stop: a different level must be current and the game
            // unpaused, so that the next call to Play starts on a running level.
            if (PlayerData::LastPlayedLevel() >= target && next && !Paused()) break;
            // Leaves the popup open, which is how a caller tells a loss from running out of time.
            if (Screens->IsOpen(PopupType::Defeat)) break;
            // Input goes in before the frame that reads it, and popups are answered after the
            // frame that opened them.
            if (shoot) Player->Step();
            Frame();
            AnswerScreens();
        }
        return t;
    }

    bool Paused() const { return GameManager::Instance()->Paused.Value(); }

    // Set by BootGame and owned by GameUIManager, which received the unique_ptr; null in a test
    // that does not boot.
    FakeScreens* Screens = nullptr;
    std::unique_ptr<AutoPlayer> Player;
    // Members are built before the constructor's body runs, so the capture is already in place
    // when the engine starts there.
    engine::ScopedLogCapture Capture;

private:
    // Index of the first popup in Screens->Opened not yet answered. It is kept between calls and
    // never goes back, so each popup is answered once, provided Opened is only appended to.
    std::size_t _answered = 0;
};

TEST_F(GameSceneTest, CombatSeesTheSceneFlowUntilTheSceneGoes) {
    // Keys and values are parallel arrays, so this maps key 0 to the mortar tutorial. It must be
    // set before the boot, and the check of Tutorials().at(0) below shows that it was read.
    AppSettings::NewTutorials = R"({"m_keys": [0], "m_values": ["MortarTutorial"]})";
    BootGame(0);
    ICombatFlow& flow = CombatFlow::Current();
    EXPECT_EQ(flow.CurrentLevel(), LevelManager::Instance()->CurrentLevel());
    ASSERT_NE(flow.CurrentLevel()->Player(), nullptr);
    EXPECT_EQ(flow.CurrentLevel()->Player(), Level()->Player());
    EXPECT_NE(flow.CurrentLevel()->StageCleared(), nullptr);
    EXPECT_EQ(flow.InGamePanel(), &GameUIManager::Instance()->InGamePanel->GetTransform());
    // Paused through the manager and read back through combat's view, which shows that both see
    // one state.
    GameManager::Instance()->Paused.SetValue(true);
    EXPECT_TRUE(flow.Paused());
    EXPECT_EQ(TutorialManager::Instance()->Tutorials().at(0), "MortarTutorial") << "the remote table";
    EXPECT_EQ(Engine->GetTime().TargetFrameRate(), 60) << "the headless screen's refresh rate";

    engine::Destroy(GameManager::Instance()->GetGameObject());
    // A frame is run so that the destroyed manager is gone before the check. The flow is then
    // asked for anew, since what the earlier reference names need not outlive the manager.
    Frame();
    EXPECT_EQ(CombatFlow::Current().CurrentLevel(), nullptr) << "back to the default";
}

// One boot carries all three levels: each win has to load the next level by itself, so the loop
// index is at once the level, the expected weapon and the number of wins so far.
TEST_F(GameSceneTest, TheAutoPlayerWinsALevelOfEachWeaponThroughTheWholeFlow) {
    BootGame(0);
    struct Win {
        const char* weapon;
        // The sum for one level, as kills times price: 60 is two buildings or three ground
        // vehicles, 200 is four aircraft. The test adds them up, so the purse should read 60, then
        // 120, then 320.
        int coins;  // 30 a building, 20 a ground vehicle, 50 an aircraft
    };
    const Win wins[] = {{"mortar", 60}, {"anti-tank", 60}, {"anti-air", 200}};
    int coins = 0;
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(Level(), nullptr) << "level " << i << " loaded";
        // Rests on the enum's numbers following the order of the table: 0 mortar, 1 anti-tank, 2
        // anti-air.
        EXPECT_EQ(static_cast<int>(Level()->CurrentStage().WeaponType), i) << wins[i].weapon;
        const double played = Play(true, 240.0);
        // An assert, because the later passes would otherwise be judged on the wrong level.
        ASSERT_EQ(PlayerData::LastPlayedLevel(), i + 1) << wins[i].weapon << " level not won";
        coins += wins[i].coins;
        EXPECT_EQ(PlayerData::Coin(), coins) << wins[i].weapon;
        // Opened keeps closed popups too, so this counts the victories since the boot: exactly one
        // per level.
        EXPECT_EQ(std::count(Screens->Opened.begin(), Screens->Opened.end(), PopupType::Victory), i + 1);
        EXPECT_EQ(SessionManager::Instance()->data.groundKills, 0) << "a new session";
        std::cout << wins[i].weapon << " level won and the next loaded after " << played << " s\n";
    }
    // The fourth position of the packaged order is the helicopter chase.
    ASSERT_NE(dynamic_cast<AirChaseLevelBehaviour*>(LevelManager::Instance()->CurrentLevel()), nullptr)
        << "the order goes on past the last packaged standard level";
    EXPECT_TRUE(Capture->Find(engine::LogType::Error, "").empty());
    // A real shell lands where the mortar aimed, within 2 % of the range.
    ASSERT_FALSE(Player->Landings.empty());
    for (const auto& landing : Player->Landings) {
        // The range is measured on the ground from the origin, where the mortar is taken to stand.
        // A shell aimed at x 30, z 40 has a range of 50 and may land up to 1 unit off.
        const float aimed = std::hypot(landing.Aimed.x, landing.Aimed.z);
        EXPECT_NEAR((landing.Landed - landing.Aimed).Magnitude(), 0.0f, 0.02f * aimed);
    }
}

// Every standard level of the packaged order, won in a row through the whole flow (coins, loot
// boxes, ranks and all) at a real frame rate, with a line per level: frames to win, shots
// fired, pixels dragged, coins paid.
class EveryLevelTest : public GameSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryLevelTest, TheAutoPlayerWinsEveryPackagedStandardLevel) {
    // Set before the boot, so that loading and play run at the same step; 30 frames a second gives
    // steps of about 33 ms, 144 about 7 ms.
    FrameStep = 1.0 / GetParam();
    const auto packaged = Engine->GetResources().Load<engine::TextAsset>("DefaultLevels");
    ASSERT_TRUE(packaged);
    std::vector<int> standard;
    std::string order;
    for (int level : LevelManager::ParseLevelList(packaged->Text)) {
        if (level < 0) continue;  // the bonus levels play themselves
        standard.push_back(level);
        order += (order.empty() ? "" : ",") + std::to_string(level);
    }
    // Keeps the test from passing on a list that was read as empty or nearly so.
    ASSERT_GE(standard.size(), 20u);
    // Replaces the order with its standard levels only, so that position i in play is standard[i]:
    // a list of 4,-1,6 becomes 4,6. Without this the win count and the level names would drift
    // apart at the first bonus level.
    AppSettings::NewLevelList = order;
    BootGame(0);
    std::printf("%d fps, %d x %d\n%-8s %7s %6s %7s %6s\n", GetParam(), engine::Screen::Current().Width(),
                engine::Screen::Current().Height(), "level", "frames", "shots", "pixels", "coins");
    for (std::size_t i = 0; i < standard.size(); ++i) {
        const std::string name = "Level" + std::to_string(standard[i]);
        ASSERT_NE(Level(), nullptr) << name << " loaded";
        // The counters run on from level to level, so their values are noted here and the
        // differences reported as this level's share.
        const int coins = PlayerData::Coin();
        const int shots = Player->ShotsFired;
        const long pixels = Player->PixelsDragged;
        // Play returns only once the next level runs, so the frames reported include the popups
        // and the map after the win.
        const double played = Play(true, 300.0);
        ASSERT_EQ(PlayerData::LastPlayedLevel(), static_cast<int>(i) + 1)
            << name << " not won: " << (Screens->IsOpen(PopupType::Defeat) ? "lost" : "time up")
            << " in stage " << Level()->StageIndex << " after " << played << " s with "
            << Player->ShotsFired - shots << " shots";
        const int paid = PlayerData::Coin() - coins;
        EXPECT_GT(paid, 0) << name;
        // Turns seconds back into frames: 12 s at 60 frames a second prints 720. It rounds because
        // the sum of many steps is not exact.
        std::printf("%-8s %7lld %6d %7ld %6d\n", name.c_str(), std::llround(played / FrameStep),
                    Player->ShotsFired - shots, Player->PixelsDragged - pixels, paid);
    }
    EXPECT_TRUE(Capture->Find(engine::LogType::Error, "").empty());
}

INSTANTIATE_TEST_SUITE_P(FrameRates, EveryLevelTest, ::testing::Values(30, 60, 144),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // gtest accepts only letters, digits and underscores in a parameter's
                             // name, and the names must differ.
                             return std::to_string(info.param) + "fps";
                         });

// Every target of every packaged standard level can be hit with whole-pixel drags in the
// default screen: for each building and enemy mortar of a mortar stage, a drag lands the shell
// within the blast (after a drag that first pins the pitch at its low end); for each place a
// gun stage's vehicles start from or pass, a whole-pixel aim puts the sight on their fire area.
TEST_F(GameSceneTest, EveryPackagedTargetIsWithinAWholePixelAim) {
    // Pure arithmetic on the prototypes, with no scene booted. Weapons are taken to stand at the
    // origin facing +z, so a target's position gives its yaw and distance directly.
    auto& resources = Engine->GetResources();
    const auto economy =
        nlohmann::json::parse(resources.Load<engine::TextAsset>("Economy/WeaponSettings")->Text);
    // The settings store the weapon's type as the number of its enum value, hence the cast in the
    // comparison.
    auto speedOf = [&](StationaryWeaponType type) {
        for (const auto& entry : economy["stationaryWeaponSettings"])
            if (entry["type"] == static_cast<int>(type))
                return entry["settings"]["rotationSpeed"].get<float>();
        return 0.0f;
    };
    const float width = static_cast<float>(engine::Screen::Current().Width());
    const auto mortarTemplate = resources.Load<engine::Template>("Weapons/Mortar");
    const auto& mortar = *mortarTemplate->Prototype().GetComponent<MortarPlayerBehaviour>();
    const float blast =
        static_cast<float>(mortar.BulletTemplate->Prototype().GetComponent<MortarBulletBehaviour>()->Radius);
    // Degrees turned by one pixel of drag, used for pitch as well as yaw. A wider screen makes the
    // step finer: if sensitivity times speed is 500, a width of 1000 gives half a degree.
    const float mortarPixel = PlayerController::XSensitivity * speedOf(StationaryWeaponType::Mortar) / width;
    // The smallest fire area of the vehicles a gun fights, as half its least side.
    float fireAreaHalf = 1e9f;
    for (const char* vehicle : {"Enemies/Tank", "Enemies/Plane", "Enemies/Helicopter"}) {
        const auto vehicleTemplate = resources.Load<engine::Template>(vehicle);
        const engine::Transform* area = vehicleTemplate->Prototype().GetTransform().Find("FireArea");
        ASSERT_NE(area, nullptr) << vehicle;
        const engine::Vector3 size = area->GetGameObject().GetComponent<engine::BoxCollider>()->Size();
        // A box of 2 by 3 by 4 counts as 1, half its least side, so an aim that passes here hits
        // from whichever side the vehicle is seen.
        fireAreaHalf = std::min(fireAreaHalf, 0.5f * std::min({size.x, size.y, size.z}));
    }
    const float radians = 3.14159265f / 180.0f;
    int mortarTargets = 0, gunPlaces = 0;
    for (int number :
         LevelManager::ParseLevelList(resources.Load<engine::TextAsset>("DefaultLevels")->Text)) {
        // Negative numbers are bonus levels, which have no stages to check here.
        if (number < 0) continue;
        const std::string name = "Levels/Level" + std::to_string(number);
        const auto level = resources.Load<engine::Template>(name);
        const auto* behaviour = level->Prototype().GetComponent<LevelBehaviour>();
        ASSERT_NE(behaviour, nullptr) << name;
        for (std::size_t stage = 0; stage < behaviour->Stages().size(); ++stage) {
            const LevelStage& played = behaviour->Stages()[stage];
            SCOPED_TRACE(name + " stage " + std::to_string(stage));
            if (played.WeaponType == StationaryWeaponType::Mortar) {
                for (const auto& enemy : played.Enemies) {
                    if (!enemy) continue;
                    const engine::Vector3 at = enemy->GetTransform().Position();
                    // The nearest landing point of the lattice of whole-pixel pitches and yaws.
                    const float distance = std::hypot(at.x, at.z);
                    // Turns the distance into a first guess at the pitch by a straight line
                    // between the range bounds: with ranges 100 to 300 and pitches 10 to 50, a
                    // distance of 200 is the fraction 0.5 and so pitch 30. FiringDistance then
                    // gives the true reach of each candidate.
                    const float pitchFraction =
                        (distance - mortar.effectiveFiringRange.x) /
                        (mortar.effectiveFiringRange.y - mortar.effectiveFiringRange.x);
                    const float pitch = mortar.RotationXRange.x +
                                        (mortar.RotationXRange.y - mortar.RotationXRange.x) * pitchFraction;
                    // Yaw 0 points along +z and grows towards +x, so a target at x 10, z 10 is at
                    // 45 degrees.
                    const float yaw = std::atan2(at.x, at.z) / radians;
                    float best = 1e9f;
                    // Tries the whole pixels on both sides of the ideal aim, four in all. Pitch is
                    // counted from its low end, where the first drag pins it, and yaw from 0. With
                    // a low end of 10, a pixel of 0.3 and an ideal of 30, the steps are 66 and 67,
                    // giving pitches 29.8 and 30.1.
                    for (float k : {std::floor((pitch - mortar.RotationXRange.x) / mortarPixel),
                                    std::ceil((pitch - mortar.RotationXRange.x) / mortarPixel)})
                        for (float j : {std::floor(yaw / mortarPixel), std::ceil(yaw / mortarPixel)}) {
                            // Held at the upper bound, as the rounded-up step may go past it.
                            const float p =
                                std::min(mortar.RotationXRange.x + k * mortarPixel, mortar.RotationXRange.y);
                            const float y = j * mortarPixel;
                            // A yaw beyond the turning range is dropped, not clamped. If no
                            // candidate remains, best keeps its huge start value and the check
                            // below fails.
                            if (y < mortar.RotationYRange.x || y > mortar.RotationYRange.y) continue;
                            const float d = mortar.FiringDistance(p);
                            const engine::Vector3 landed(std::sin(y * radians) * d, 0,
                                                         std::cos(y * radians) * d);
                            best = std::min(best, std::hypot(landed.x - at.x, landed.z - at.z));
                        }
                    // The shell need not hit the target itself, only come down no farther from it
                    // than the blast radius.
                    EXPECT_LE(best, blast) << enemy->GetGameObject().Name() << " at " << at.x << ", " << at.z;
                    ++mortarTargets;
                }
                continue;
            }
            // Mortar stages have been dealt with above, so what is not anti-tank is taken as
            // anti-air.
            const char* gunPath =
                played.WeaponType == StationaryWeaponType::AntiTank ? "Weapons/AntiTank" : "Weapons/AntiAir";
            const auto gunTemplate = resources.Load<engine::Template>(gunPath);
            const auto& weapon = *gunTemplate->Prototype().GetComponent<PlayerBehaviourBase>();
            const float gunPixel = PlayerController::XSensitivity * speedOf(played.WeaponType) / width;
            for (const char* group : {"TankSpawnPoints", "TankPaths", "Airways", "HelicopterPaths"}) {
                // A level need not have every group; those it lacks are skipped.
                const engine::Transform* root = level->Prototype().GetTransform().Find(group);
                if (!root) continue;
                std::vector<const engine::Transform*> places{root};
                // Walks the whole tree below the group. The list grows while it is read, so the
                // loop goes by index and reads the size each time; an iterator would be
                // invalidated when push_back reallocates.
                for (std::size_t i = 0; i < places.size(); ++i)
                    for (int c = 0; c < places[i]->ChildCount(); ++c)
                        places.push_back(places[i]->GetChild(c));
                for (const engine::Transform* place : places) {
                    // Only the ends of the tree are places. An object with children just groups
                    // them, while a group with no children is itself a place.
                    if (place->ChildCount() > 0) continue;
                    const engine::Vector3 at = place->Position();
                    // Half a pixel's turn on both axes leaves the sight within the fire area.
                    const float half = std::atan(fireAreaHalf / std::max(1.0f, at.Magnitude())) / radians;
                    // Half a pixel off on both axes is about 0.71 of a pixel along the diagonal. A
                    // half-size of 1 seen from 100 units spans about 0.57 degrees, so a pixel may
                    // turn the gun by up to about 0.8 degrees.
                    EXPECT_GT(half, gunPixel * 0.71f) << place->GetGameObject().Name() << " of " << group;
                    const float yaw = std::atan2(at.x, at.z) / radians;
                    EXPECT_TRUE(yaw >= weapon.RotationYRange.x && yaw <= weapon.RotationYRange.y)
                        << place->GetGameObject().Name() << " of " << group << " at yaw " << yaw;
                    ++gunPlaces;
                }
            }
        }
    }
    std::cout << mortarTargets << " mortar targets and " << gunPlaces << " gun places checked\n";
    // Without these two checks, a renamed group or an empty list would let the test pass with
    // nothing looked at.
    EXPECT_GT(mortarTargets, 0);
    EXPECT_GT(gunPlaces, 0);
}

// A mortar whose template cannot aim (equal pitch bounds) or cannot fire (no path for its
// shells) is refused as the level loads, with an error naming the template.
struct MortarFault {
    const char* name;
    // True makes the pitch bounds equal; false clears the control points of the shells' path.
    bool equalBounds;
    // Text that the logged error has to contain.
    const char* said;
};

class BrokenMortarTest : public GameSceneTest, public ::testing::WithParamInterface<MortarFault> {};

// The template is changed before the boot, and the test rests on the level's own load getting this
// same prototype.
TEST_P(BrokenMortarTest, TheLevelRefusesIt) {
    const auto mortar = Engine->GetResources().Load<engine::Template>("Weapons/Mortar");
    auto& authored = *mortar->Prototype().GetComponent<MortarPlayerBehaviour>();
    // Shows that the template starts out accepted, so the refusal below comes from the change made
    // here.
    EXPECT_EQ(authored.TemplateFault(), "") << "the packaged mortar";
    if (GetParam().equalBounds)
        authored.RotationXRange = {20.0f, 20.0f};
    else
        mortar->Prototype()
            .GetTransform()
            .Find("Turret/Path")
            ->GetGameObject()
            .GetComponent<engine::SplinePath>()
            ->ControlPoints.clear();
    BootGame(0);
    const auto errors = Capture->Find(engine::LogType::Error, "Weapons/Mortar");
    // Exactly one error may name the template; the assert also guards the read of the first
    // element.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].Message.find(GetParam().said), std::string::npos) << errors[0].Message;
    // The level itself still loads; it just has no player.
    EXPECT_EQ(Level()->Player(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Faults, BrokenMortarTest,
                         ::testing::Values(MortarFault{"EqualPitchBounds", true, "pitch bounds are equal"},
                                           MortarFault{"NoPath", false, "no path"}),
                         [](const ::testing::TestParamInfo<MortarFault>& info) {
                             return std::string(info.param.name);
                         });

// A retried level fights like its first start: lost, retried and lost again, twice over, the
// player is hit in each round.
class RetryTest : public GameSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(RetryTest, ARetriedLevelFightsBackLikeItsFirstStart) {
    BootGame(GetParam());
    int hits = 0;
    // The event is static, not tied to one player, so a single subscription counts the hits of
    // every round even if a retry builds a new player.
    const engine::Subscription hit =
        PlayerBehaviourBase::PlayerDamaged().Subscribe([&](PlayerBehaviourBase&) { ++hits; });
    for (int round = 0; round < 3; ++round) {
        // Zeroed each round, so hits from the first fight cannot hide a retry in which the enemies
        // stay idle.
        hits = 0;
        const double played = Play(false, 240.0);
        EXPECT_TRUE(Screens->IsOpen(PopupType::Defeat)) << "round " << round << " not lost";
        EXPECT_GT(hits, 0) << "round " << round;
        std::cout << "round " << round << ": lost after " << played << " s, " << hits << " hits\n";
        // Three losses need only two retries, so the last round ends with the defeat still
        // showing.
        if (round == 2) break;
        GameManager::Instance()->RetryLevel();
        // A retry takes some frames: the popup must close, a level must be there and the game must
        // be unpaused. The wait stops after 600 frames, so a retry that hangs fails on the assert
        // below.
        for (int i = 0; i < 600 && (Screens->IsOpen(PopupType::Defeat) || !Level() || Paused()); ++i) {
            Frame();
            AnswerScreens();
        }
        ASSERT_FALSE(Screens->IsOpen(PopupType::Defeat)) << "retried";
    }
    PlayerBehaviourBase::PlayerDamaged().Unsubscribe(hit);
    EXPECT_EQ(PlayerData::LastPlayedLevel(), GetParam());
}

class LosingTest : public GameSceneTest, public ::testing::WithParamInterface<int> {};

// The parameter is the number of levels already won, which for 0 to 2 also picks the weapon, as
// the first three levels use one each.
TEST_P(LosingTest, WithoutShootingTheLevelIsLost) {
    BootGame(GetParam());
    const double played = Play(false, 240.0);
    std::cout << "lost after " << played << " s\n";
    ASSERT_TRUE(Screens->IsOpen(PopupType::Defeat));
    EXPECT_EQ(PlayerData::LastPlayedLevel(), GetParam()) << "no progress";
    // At most 0, not exactly 0, so a last hit that takes more than what was left also passes.
    EXPECT_LE(Level()->Player()->Health, 0);
    EXPECT_TRUE(SessionManager::Instance()->data.canContinue) << "kept for a continue";
}

// The parameter indexes the name table directly, so another value in the instantiations below
// needs another name here.
std::string WeaponOfLevel(const ::testing::TestParamInfo<int>& info) {
    static const char* const weapons[] = {"Mortar", "AntiTank", "AntiAir"};
    return weapons[info.param];
}

INSTANTIATE_TEST_SUITE_P(EachWeapon, LosingTest, ::testing::Values(0, 1, 2), WeaponOfLevel);
INSTANTIATE_TEST_SUITE_P(EachWeapon, RetryTest, ::testing::Values(0, 1, 2), WeaponOfLevel);

// The bonus levels in the packaged order: the helicopter chase at the fourth position, the road
// fight at the eighth. Shooting, the autoplayer destroys the enemy cars; holding fire, the road
// ends first. A bonus level cannot be lost: either way it ends won, exactly once, and the next
// level follows.
struct BonusCase {
    const char* name;
    // Levels won before the boot, counted from 0, so 3 is the fourth position. BonusBarsTest reads
    // this and the name but not shoot.
    int position;
    bool shoot;
};

class BonusInTheGameTest : public GameSceneTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(BonusInTheGameTest, TheBonusLevelEndsWonAndTheNextFollows) {
    const BonusCase& bonus = GetParam();
    BootGame(bonus.position);
    // Used only before Play, which on a win returns with another level current.
    auto* level = dynamic_cast<BonusLevelBehaviour*>(LevelManager::Instance()->CurrentLevel());
    ASSERT_NE(level, nullptr) << "a bonus level at position " << bonus.position;
    ASSERT_NE(level->Player(), nullptr) << "the mode's player is the level's";
    const double played = Play(bonus.shoot, 240.0);
    std::cout << bonus.name << " ended after " << played << " s\n";
    EXPECT_EQ(PlayerData::LastPlayedLevel(), bonus.position + 1);
    // Opened lists each popup since the boot, so a count of 0 means that no defeat was shown at
    // any time.
    EXPECT_EQ(std::count(Screens->Opened.begin(), Screens->Opened.end(), PopupType::Defeat), 0);
    // Each destroyed car is a ground kill, paid at the level's end.
    if (bonus.shoot)
        EXPECT_GT(PlayerData::Coin(), 0) << "cars destroyed";
    else
        EXPECT_EQ(PlayerData::Coin(), 0) << "nothing destroyed";
    EXPECT_TRUE(Capture->Find(engine::LogType::Error, "").empty());
}

INSTANTIATE_TEST_SUITE_P(
    PackagedOrder, BonusInTheGameTest,
    ::testing::Values(BonusCase{"AirChaseShooting", 3, true}, BonusCase{"AirChaseHoldingFire", 3, false},
                      BonusCase{"FuryRoadShooting", 7, true}, BonusCase{"FuryRoadHoldingFire", 7, false}),
    [](const ::testing::TestParamInfo<BonusCase>& info) { return std::string(info.param.name); });

// The same bonus levels' health bars: each enemy car's and character's bar is drawn on the
// game's canvas, kept over its target plus its offset while the target drives on, and its fill
// follows the damage.
class BonusBarsTest : public GameSceneTest, public ::testing::WithParamInterface<BonusCase> {
protected:
    // The owner is a plain pointer into the level and holds only while that level is loaded.
    struct Anchored {
        ObjectBehaviourBase* owner;
        engine::Vector3 offset;
    };

    // The level's enemies that asked for a bar: the chase's cars in play, the road fight's cars
    // and shooters.
    std::vector<Anchored> AnchoredOwners() {
        // The mode components sit on the level's own object, and whichever is found there decides
        // whose bars are collected.
        engine::GameObject& level = LevelManager::Instance()->CurrentLevel()->GetGameObject();
        std::vector<Anchored> anchored;
        if (auto* chase = level.GetComponent<AirChaseMode>())
            for (const auto& car : chase->EnemyVehicles())
                if (car && car->GetGameObject().ActiveInHierarchy())
                    anchored.push_back({car.Get(), car->offset});
        // The road fight's cars and shooters are all taken, while the chase above leaves out empty
        // entries and cars not yet active.
        if (auto* fight = level.GetComponent<FuryRoadMode>()) {
            for (const auto& car : fight->EnemyVehicles()) anchored.push_back({car.Get(), car->offset});
            for (const auto& character : fight->EnemyCharacter())
                anchored.push_back({character.Get(), character->BarOffset()});
        }
        return anchored;
    }

    // The expectation reports a missing bar but does not stop the function, as gtest's fatal
    // asserts cannot be used where a value is returned. Callers therefore assert that BarOf is not
    // null before they call this.
    static engine::GameObject& BarObject(const Anchored& entry) {
        ISliderView* bar = HealthBarContainer::Instance()->BarOf(entry.owner->GetGameObject());
        EXPECT_NE(bar, nullptr) << entry.owner->Name();
        return dynamic_cast<engine::Component&>(*bar).GetGameObject();
    }
};

TEST_P(BonusBarsTest, EachBarFollowsItsTargetPlusItsOffset) {
    BootGame(GetParam().position);
    const std::vector<Anchored> anchored = AnchoredOwners();
    ASSERT_FALSE(anchored.empty());
    // Three looks, 30 frames apart, so a bar placed once and then left behind its moving target
    // would be caught.
    for (int check = 0; check < 3; ++check) {
        Frames(30);
        const engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        for (const Anchored& entry : anchored) {
            ASSERT_NE(HealthBarContainer::Instance()->BarOf(entry.owner->GetGameObject()), nullptr);
            engine::GameObject& bar = BarObject(entry);
            auto* rect = bar.GetComponent<engine::ui::RectTransform>();
            ASSERT_NE(rect, nullptr);
            EXPECT_TRUE(bar.ActiveInHierarchy());
            EXPECT_NE(bar.GetComponentInParent<engine::ui::Canvas>(), nullptr) << "drawn on a canvas";
            // The expected spot is projected anew from where the target is now, through the camera
            // as it is now, and compared in pixels with the centre of the bar's rectangle.
            const engine::Vector3 expected =
                camera->WorldToScreenPoint(entry.owner->GetTransform().Position() + entry.offset);
            const engine::Vector2 actual = rect->ScreenRect().Center();
            EXPECT_NEAR(actual.x, expected.x, 2.0f) << entry.owner->Name() << " at check " << check;
            EXPECT_NEAR(actual.y, expected.y, 2.0f) << entry.owner->Name() << " at check " << check;
        }
    }
}

TEST_P(BonusBarsTest, ABarWhoseEnemyIsBehindTheCameraIsHidden) {
    BootGame(GetParam().position);
    const std::vector<Anchored> anchored = AnchoredOwners();
    ASSERT_FALSE(anchored.empty());
    ASSERT_NE(HealthBarContainer::Instance()->BarOf(anchored[0].owner->GetGameObject()), nullptr);
    engine::GameObject& bar = BarObject(anchored[0]);
    auto* anchor = bar.GetComponent<WorldSpaceAnchorElement>();
    ASSERT_NE(anchor, nullptr);
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    // The bar is tied to a free point instead of its enemy, so the test can put its target exactly
    // behind or in front of the camera.
    engine::Transform& point = engine::GameObject::Create("Point").GetTransform();
    struct {
        // Distance along the camera's forward direction; negative is behind it.
        float Ahead;
        float Alpha;
    } table[] = {{-20.0f, 0.0f}, {20.0f, 1.0f}};
    for (const auto& row : table) {
        point.SetPosition(camera->GetTransform().Position() + camera->GetTransform().Forward() * row.Ahead);
        // No frame is run before the alpha is read, so Anchor has to place the bar and show or
        // hide it at once.
        anchor->Anchor(&point, engine::Vector3::Zero);
        EXPECT_FLOAT_EQ(engine::ui::CanvasGroup::EffectiveAlpha(bar), row.Alpha)
            << row.Ahead << " units ahead";
    }
    // Relies on the table's last row leaving the point straight ahead, where it projects to the
    // middle of the view; a row behind the camera must not come last.
    EXPECT_NEAR(bar.GetComponent<engine::ui::RectTransform>()->ScreenRect().Center().x,
                camera->PixelRect().Center().x, 2.0f);
}

TEST_P(BonusBarsTest, EachBarsFillFollowsTheDamage) {
    BootGame(GetParam().position);
    const std::vector<Anchored> anchored = AnchoredOwners();
    ASSERT_FALSE(anchored.empty());
    for (const Anchored& entry : anchored) {
        ASSERT_NE(HealthBarContainer::Instance()->BarOf(entry.owner->GetGameObject()), nullptr);
        // The frame is the bar's own image; the drawn fill is the one below it.
        engine::ui::Image* fill = nullptr;
        for (auto* image : BarObject(entry).GetComponentsInChildren<engine::ui::Image>())
            if (image->GetGameObject().Name() == "Fill") fill = image;
        ASSERT_NE(fill, nullptr) << entry.owner->Name();
        EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f) << entry.owner->Name();
        // A quarter of the health in whole numbers: 100 gives 25 and an expected fill of 0.75,
        // while 10 gives 2 and 0.8. The expected value is worked out from the same damage, so the
        // rounding does no harm.
        const int damage = entry.owner->InitialHealth / 4;
        dynamic_cast<IGetHitReceiver&>(*entry.owner).GetHit(damage);
        // Gives the bar a frame to take up the new health before its fill is read.
        Frame();
        EXPECT_NEAR(fill->FillAmount(),
                    static_cast<float>(entry.owner->InitialHealth - damage) / entry.owner->InitialHealth,
                    1e-4f)
            << entry.owner->Name();
    }
}

INSTANTIATE_TEST_SUITE_P(PackagedOrder, BonusBarsTest,
                         ::testing::Values(BonusCase{"AirChase", 3, false}, BonusCase{"FuryRoad", 7, false}),
                         [](const ::testing::TestParamInfo<BonusCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace game::test
