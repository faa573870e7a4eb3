/*
 * Exercises the level manager in the game scene without the surrounding game flow. Initialize
 * turns an authored, configured or packaged list into the level order, LoadLevel picks from that
 * order by the stored position, and two static events report loads and ends, which the fixture
 * collects in Loads and Ends. Tests that change a list do so before calling Initialize, because
 * that is when the lists are read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/CapturingLogSink.h"
#include "game/flow/AppSettings.h"
#include "game/flow/BonusLevelBehaviour.h"
#include "game/flow/LevelBehaviour.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PlayerData.h"
#include "game/flow/RegisterFlow.h"
#include "kernel/toolkit/SingletonReset.h"
#include "tests/engine/core/EngineFixture.h"

namespace game::test {
namespace {

// The game scene's level manager over levels 0 and 2 on terrain 0, level 1 on a terrain that is
// missing, and both bonus levels.
class LevelManagerTest : public engine::test::EngineFixture {
protected:
    LevelManagerTest()
        : EngineFixture(
              {.Resources = "tests/game/flow/data/resources", .Tag = "level-manager", .Deferred = true}) {
        kernel::ResetSingletons();
        AppSettings::ResetToBuiltIn();
        StartEngine();
        RegisterFlow(Engine->GetRegistry());
        Engine->Boot("Game");
        Manager = LevelManager::Instance();
        // Loaded terrains are placed under the manager's first child, so the tests count that
        // object's children to see which terrains stand.
        Terrain = &Manager->GetTransform().GetChild(0)->GetGameObject();
        loaded = LevelManager::LevelLoaded().Subscribe([this] { ++Loads; });
        completed = LevelManager::LevelCompleted().Subscribe(
            [this](LevelFinishedArgs args) { Ends.push_back(args.success); });
    }
    ~LevelManagerTest() override {
        // The events are static and the handlers capture this fixture, so a handler left
        // subscribed would be called on a destroyed object by a later test.
        LevelManager::LevelLoaded().Unsubscribe(loaded);
        LevelManager::LevelCompleted().Unsubscribe(completed);
        Engine.reset();
        kernel::ResetSingletons();
    }

    // Takes a position in the level order, not a level number; the two differ as soon as the order
    // is not simply 0, 1, 2.
    void PlayAt(int position) {
        PlayerData::SetLastPlayedLevel(position);
        Manager->LoadLevel();
        Frame();
    }
    std::string CurrentName() const {
        return Manager->CurrentLevel() ? Manager->CurrentLevel()->GetGameObject().Name()
                                       : std::string("none");
    }

    LevelManager* Manager = nullptr;
    engine::GameObject* Terrain = nullptr;
    int Loads = 0;
    std::vector<bool> Ends;
    engine::ScopedLogCapture Capture;

private:
    kernel::Subscription loaded;
    kernel::Subscription completed;
};

TEST_F(LevelManagerTest, ConfiguredListsAreValidatedAgainstThePackagedLevels) {
    AppSettings::NewLevelList = "0,7,-2,-5,x,1";
    AppSettings::NewLoopedLevelList = "";
    Manager->Initialize();
    // The x is lost in parsing without a warning. Levels 7 and -5 are valid numbers that name no
    // packaged level, so each is dropped with a warning, while -2 is a bonus level and stays.
    EXPECT_EQ(Manager->LevelsIndexList(), (std::vector<int>{0, -2, 1}));
    EXPECT_EQ(Manager->LoopedLevelsIndexList(), (std::vector<int>{2})) << "the packaged looped list";
    EXPECT_EQ(Capture->Find(engine::LogType::Warning, "dropped level").size(), 2u);
}

TEST_F(LevelManagerTest, ALongListIsCheckedOncePerLevelAndAWrongShapeFallsBackToThePackagedOrder) {
    std::string repeated;
    // Even steps add level 1 and odd steps level 7, which does not exist, so 2500 entries of each
    // arrive and half of them must go.
    for (int i = 0; i < 5000; ++i) repeated += i % 2 ? "7," : "1,";
    struct Case {
        std::string Name;
        std::string Configured;
        std::vector<int> Levels;
        bool FellBack;
    };
    // The array text would still yield level 1 if it were merely split at its commas, since only
    // its outer entries carry a bracket. The wrong shape therefore rejects the text as a whole
    // instead of keeping what happens to parse.
    const std::vector<Case> cases{
        {"a long list of two levels", repeated, std::vector<int>(2500, 1), false},
        {"a JSON array", "[0,1,2]", {}, true},
        {"a JSON object", R"({"levels":"0,1"})", {}, true},
        {"no level of this build", "7,8,x", {}, true},
    };
    // With no configured text and no authored list, Initialize falls back to the packaged order,
    // which is kept as the reference for the cases that must do the same.
    AppSettings::NewLevelList = "";
    Manager->SetLevelsIndexList({});
    Manager->Initialize();
    const std::vector<int> packaged = Manager->LevelsIndexList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Capture->Clear();
        AppSettings::NewLevelList = c.Configured;
        // A list already present counts as authored and wins over the configured text, so without
        // this the previous case's result would stand.
        Manager->SetLevelsIndexList({});
        Manager->Initialize();
        EXPECT_EQ(Manager->LevelsIndexList(), c.FellBack ? packaged : c.Levels);
        EXPECT_EQ(Capture->Contains(engine::LogType::Warning, "the packaged order is used"), c.FellBack);
        if (!c.FellBack)
            EXPECT_EQ(
                Capture->Find(engine::LogType::Warning, "dropped level 7 from newLevels (2500 times)").size(),
                1u)
                << "once, not per entry";
    }
}

TEST_F(LevelManagerTest, AnAuthoredMainListWinsOverTheConfiguredText) {
    AppSettings::NewLevelList = "1,1,1";
    Manager->SetLevelsIndexList({2, 0});
    Manager->Initialize();
    EXPECT_EQ(Manager->LevelsIndexList(), (std::vector<int>{2, 0}));
}

TEST_F(LevelManagerTest, AStandardLevelLoadsOnItsTerrainAndReportsItsEndOnceAfterAContinue) {
    Manager->Initialize();
    PlayAt(0);
    ASSERT_NE(Manager->CurrentLevel(), nullptr);
    EXPECT_EQ(Loads, 1);
    EXPECT_EQ(Terrain->GetTransform().ChildCount(), 1);
    auto* level = dynamic_cast<LevelBehaviour*>(Manager->CurrentLevel());
    ASSERT_NE(level, nullptr);
    // The ends are raised by hand: the defeat is reported, the resume allows one more report, the
    // first win uses it and the repeated win is ignored.
    level->Completed().Raise(false);
    Manager->ResumeLevel();
    level->Completed().Raise(true);
    level->Completed().Raise(true);
    EXPECT_EQ(Ends, (std::vector<bool>{false, true}));
}

TEST_F(LevelManagerTest, ABonusLevelGoesThroughItsOwnHandler) {
    AppSettings::NewLevelList = "0,1,2,-2";
    Manager->Initialize();
    // Position 3 is the last entry, -2, which loads the bonus level. No terrain is placed for it,
    // unlike for a standard level.
    PlayAt(3);
    auto* level = dynamic_cast<FuryRoadLevelBehaviour*>(Manager->CurrentLevel());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(Terrain->GetTransform().ChildCount(), 0);
    level->Complete(true);
    EXPECT_EQ(Ends, std::vector<bool>{true});
}

TEST_F(LevelManagerTest, AMissingTerrainIsAFailedLoadAndTheNextLevelPlaysInstead) {
    Manager->Initialize();
    PlayAt(1);  // level 1 stands on a missing terrain
    EXPECT_EQ(CurrentName(), "Level2(Clone)");
    // Only the load that worked is announced, so listeners never hear of the level that failed.
    EXPECT_EQ(Loads, 1);
    EXPECT_TRUE(Capture->Contains(engine::LogType::Error, "there is no terrain Terrains/Terrain9"));
}

TEST_F(LevelManagerTest, DisposingTwiceAndLoadingAgainIsHarmless) {
    Manager->Initialize();
    PlayAt(0);
    Manager->DisposeLevel();
    Manager->DisposeLevel();
    PlayAt(0);
    Frame();
    // Both loads are announced, yet one terrain and one level remain, so the first pair was
    // removed and not left beneath the second. The repeated dispose finds nothing to do.
    EXPECT_EQ(Loads, 2);
    EXPECT_EQ(Terrain->GetTransform().ChildCount(), 1);
    EXPECT_EQ(Engine->Scenes().FindObjectsByType<LevelBehaviour>().size(), 1u);
}

}  // namespace
}  // namespace game::test
