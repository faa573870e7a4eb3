/*
 * Checks the helpers that combat leans on: typed argument lists, the object pool, the tutorial
 * table and its manager, the hit effect and the distance markers. Pool and tutorial tests first
 * build a scene with MakeScene, while the plain calculations are called directly with tables of
 * inputs. The pool tests follow copies through spawning, recycling, destruction and the unloading
 * of their template. The tutorial test feeds a remote table, level events and input through the
 * fixture and watches the tutorial appear and go.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/Resource.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/CombatArguments.h"
#include "game/combat/DistanceIndicator.h"
#include "game/combat/HitDamageEffect.h"
#include "game/combat/MortarBulletBehaviour.h"
#include "game/combat/MortarPlayerBehaviour.h"
#include "game/combat/MortarTutorialBehaviour.h"
#include "game/combat/ObjectPoolExtensions.h"
#include "game/combat/TargetIndicatorView.h"
#include "game/combat/TutorialManager.h"
#include "game/combat/TutorialTable.h"
#include "tests/game/combat/CombatFixture.h"

namespace game::test {
namespace {

using SupportTest = CombatFixture;

// A read succeeds when the index exists and the stored type is the one asked for. The 1.5 at index
// 1 is not converted to int, and indexes 2 and 5 lie past the end; each of these gives null, which
// callers must check before dereferencing.
TEST_F(SupportTest, ShortOrMistypedArgumentsAreNotRead) {
    const CombatArguments arguments{3, 1.5f};
    EXPECT_EQ(*ArgumentValue<int>(arguments, 0), 3);
    EXPECT_EQ(ArgumentValue<int>(arguments, 1), nullptr);
    EXPECT_EQ(ArgumentValue<float>(arguments, 2), nullptr);
    EXPECT_EQ(ArgumentObject<engine::GameObject>(arguments, 5), nullptr);
}

TEST_F(SupportTest, PoolReusesFreeCopiesAndGrowsOnDemand) {
    MakeScene();
    auto explosion = Load("Effects/Explosion");
    auto& pool = *ObjectPool::Instance();
    // Five copies were made in advance, so the sixth spawn below finds none free and has to create
    // one.
    EXPECT_EQ(pool.CopyCount(*explosion), 5u);
    std::vector<engine::GameObject*> spawned;
    for (int i = 0; i < 6; ++i) spawned.push_back(&ObjectPoolExtensions::Spawn(*explosion));
    EXPECT_EQ(pool.CopyCount(*explosion), 6u);
    // Recycled twice on purpose: the repeat must do no harm, and the next spawn gets this very
    // copy at its new position.
    ObjectPoolExtensions::Recycle(*spawned[2]);
    ObjectPoolExtensions::Recycle(*spawned[2]);
    EXPECT_EQ(
        &ObjectPoolExtensions::Spawn(*explosion, engine::Vector3(1, 2, 3), engine::Quaternion::Identity),
        spawned[2]);
    EXPECT_EQ(spawned[2]->GetTransform().Position(), engine::Vector3(1, 2, 3));
    // A copy destroyed with what it was attached to leaves the pool at the next spawn.
    engine::GameObject& level = engine::GameObject::Create("Level");
    engine::GameObject& attached =
        ObjectPoolExtensions::Spawn(*Load("Bullets/GunBullet"), &level.GetTransform());
    (void)attached;
    // Counted while the attached copy is still alive. Destroying the level takes that copy along,
    // and the next spawn drops the dead entry and reuses a free copy, so the total falls by one
    // instead of being made up again.
    const std::size_t bullets = pool.CopyCount(*Load("Bullets/GunBullet"));
    engine::Destroy(level);
    Frame();
    ObjectPoolExtensions::Spawn(*Load("Bullets/GunBullet"));
    EXPECT_EQ(pool.CopyCount(*Load("Bullets/GunBullet")), bullets - 1);
    // An effect goes back when its particles have stopped.
    Frames(100);
    EXPECT_FALSE(spawned[0]->ActiveSelf());
}

// Templates come and go with the levels (unloaded when nothing holds them, loaded again later):
// the pool knows a template by what it is, so a reloaded one finds its free copies and one
// loaded in another's memory starts with none.
TEST_F(SupportTest, PoolKnowsATemplateReloadedOrNew) {
    MakeScene();
    auto& pool = *ObjectPool::Instance();
    auto& resources = Engine->GetResources();
    {
        // The block ends the template's last use here, so the unload that follows can really free
        // it.
        auto casing = Load("Effects/ShellCasing");
        ObjectPoolExtensions::Recycle(ObjectPoolExtensions::Spawn(*casing));
        ASSERT_EQ(pool.CopyCount(*casing), 1u);
    }
    resources.UnloadUnusedAssets();
    // Each of these may land in the memory the casing had. A pool that went by address would take
    // the casing's copy for theirs, so a count of 0 shows that it does not.
    for (const char* other : {"Weapons/AntiTank", "Weapons/AntiAir", "Enemies/BaseBuilding"}) {
        auto loaded = Load(other);
        EXPECT_EQ(pool.CopyCount(*loaded), 0u) << other;
        // Let go before unloading, so that the next template has a chance at the same memory.
        loaded.reset();
        resources.UnloadUnusedAssets();
    }
    auto again = Load("Effects/ShellCasing");
    EXPECT_EQ(pool.CopyCount(*again), 1u);
    ObjectPoolExtensions::Spawn(*again);
    EXPECT_EQ(pool.CopyCount(*again), 1u) << "the free copy is reused";
}

TEST_F(SupportTest, TemplateListedTwiceIsSkippedAndTheRestPrewarmed) {
    engine::GameObject& object = engine::GameObject::Create("ObjectPool");
    // Switched off while the pool is being filled in, because the copies are made on activation
    // and the list must be complete by then.
    object.SetActive(false);
    auto& pool = object.AddComponent<ObjectPool>();
    // The first entry for a template wins: the explosion gets 2 copies, not 3 or 5, and the entry
    // after the repeated one is still handled.
    pool.SetPool({{Load("Effects/Explosion"), 2}, {Load("Effects/Explosion"), 3}, {Load("Sounds/Hit"), 4}});
    object.SetActive(true);
    EXPECT_EQ(pool.CopyCount(*Load("Effects/Explosion")), 2u);
    EXPECT_EQ(pool.CopyCount(*Load("Sounds/Hit")), 4u);
    EXPECT_TRUE(Log->Contains(engine::LogType::Error, "listed twice"));
}

TEST_F(SupportTest, TutorialTableParsing) {
    // Keys and values are paired by position. A shorter list ends the pairing, a repeated key
    // keeps its last value, and a name with path characters loses just its own pair. Broken JSON,
    // a top level that is not an object or a key that is not a number rejects the whole table,
    // which is told apart from an empty one by nullopt.
    struct {
        const char* Text;
        std::optional<std::map<int, std::string>> Expected;
    } table[] = {
        {R"({"m_keys": [0, 2], "m_values": ["A", "B"]})", std::map<int, std::string>{{0, "A"}, {2, "B"}}},
        {R"({"m_keys": [0, 2, 4], "m_values": ["A"]})", std::map<int, std::string>{{0, "A"}}},
        {R"({"m_keys": [1, 1], "m_values": ["A", "B"]})", std::map<int, std::string>{{1, "B"}}},
        {R"({"m_keys": [1, 2], "m_values": ["../Secret", "Ok_1-x"]})",
         std::map<int, std::string>{{2, "Ok_1-x"}}},
        {R"({"m_keys": [1)", std::nullopt},
        {R"([1, 2])", std::nullopt},
        {R"({"m_keys": ["x"], "m_values": ["A"]})", std::nullopt},
    };
    for (const auto& row : table) EXPECT_EQ(TutorialTable::Parse(row.Text), row.Expected) << row.Text;
}

TEST_F(SupportTest, TutorialOpensOnItsLevelAndEndsAtTheFirstShell) {
    MakeScene();
    auto& manager = engine::GameObject::Create("TutorialManager").AddComponent<TutorialManager>();
    // Set before Initialize, which is when the table is read. It ties the tutorial to level 3, so
    // loading level 2 must open nothing.
    Flow.Remote = R"({"m_keys": [3], "m_values": ["MortarTutorial"]})";
    manager.Initialize();
    Flow.Position = 2;
    Flow.LevelLoaded().Raise();
    EXPECT_EQ(engine::Engine::Current().Scenes().FindFirstObjectByType<MortarTutorialBehaviour>(), nullptr);
    Flow.Position = 3;
    Flow.LevelLoaded().Raise();
    auto* tutorial = engine::Engine::Current().Scenes().FindFirstObjectByType<MortarTutorialBehaviour>();
    ASSERT_NE(tutorial, nullptr);
    // Press and release are fed in separate frames, so they are seen as a tap that starts and
    // ends. The tutorial is then on its first step, and it takes a shell to finish it.
    Feed(engine::InputEvent::PointerDown(engine::Vector2(1, 1)));
    Frame();
    Feed(engine::InputEvent::PointerUp());
    Frame();
    EXPECT_TRUE(tutorial->OnFirstStep());
    engine::Ref<MortarTutorialBehaviour> alive(tutorial);
    auto shell = ObjectPoolExtensions::Spawn<MortarBulletBehaviour>(*Load("Bullets/MortarShell"));
    // The event is raised directly, so no mortar or aiming is needed; the tutorial listens for the
    // shot itself.
    MortarPlayerBehaviour::Fire().Raise(*shell);
    Frame();
    EXPECT_FALSE(alive);
    // A malformed remote table falls back to the packaged one.
    Flow.Remote = "{not json";
    manager.Initialize();
    EXPECT_EQ(manager.Tutorials().at(0), "MortarTutorial");
}

TEST_F(SupportTest, HitEffectAddsPerHitAndDecays) {
    auto& effect = engine::GameObject::Create("HitDamageEffect").AddComponent<HitDamageEffect>();
    effect.maxPower = 3.0f;
    effect.powerGain = 2.0f;
    effect.powerDecrement = 1.0f;
    // Two hits of 2 would make 4, but the power is capped at 3. Fifty frames at a decrement of 1
    // bring it down to about 2, and with the time scale at 0 it stays there, so the decay follows
    // game time.
    effect.AddHit();
    effect.AddHit();
    EXPECT_FLOAT_EQ(effect.Power(), 3.0f);
    Frames(50);
    EXPECT_NEAR(effect.Power(), 2.0f, 0.05f);
    Engine->GetTime().SetTimeScale(0);
    Frames(50);
    EXPECT_NEAR(effect.Power(), 2.0f, 0.05f);
}

TEST_F(SupportTest, IndicatorScaleByDistance) {
    auto& indicator = *engine::Instantiate(*Load("UI/TargetIndicator")).GetComponent<TargetIndicatorView>();
    // The first three distances give 0, 0.5 and 1 whatever is passed as the second argument.
    struct {
        float Distance, Scale;
    } table[] = {{10, 0}, {17.5f, 0.5f}, {50, 1}};
    for (const auto& row : table)
        EXPECT_FLOAT_EQ(indicator.ScaleFor(row.Distance, 0.3f), row.Scale) << row.Distance;
    // At 35 the second argument comes back unchanged, so this distance falls in a stretch where
    // the scale is left as it was.
    EXPECT_FLOAT_EQ(indicator.ScaleFor(35, 0.3f), 0.3f);
}

// The packaged marker over a camera at the origin looking along +z, on a 1080 x 1920 screen.
TEST_F(SupportTest, IndicatorSticksToTheSideWhereTheEnemyIsAndFadesWithoutIt) {
    engine::Screen::Current().SetResolution(1080, 1920);
    engine::GameObject& eye = engine::GameObject::Create("Eye");
    engine::Camera::SetMain(&eye.AddComponent<engine::Camera>());
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::ui::RectTransform>();
    canvas.AddComponent<engine::ui::Canvas>();
    engine::GameObject& marker = engine::Instantiate(*Load("UI/TargetIndicator"), &canvas.GetTransform());
    auto& indicator = *marker.GetComponent<TargetIndicatorView>();
    engine::GameObject& enemy = engine::GameObject::Create("Enemy");
    indicator.target.Reset(&enemy.GetTransform());
    indicator.indicatorSprite = "Plane";
    auto* picture = indicator.indicatorImage.Get();
    ASSERT_NE(picture, nullptr);

    // A point behind the camera has negative depth, and dividing by it flips the side: -20 / -30
    // is positive and would put an enemy on the left at the right edge. The clamped marker stays
    // 32 from the border, at 32 or 1048, and an enemy straight ahead lands in the middle at 540.
    struct {
        engine::Vector3 At;
        bool Arrow;
        int Side;  // -1 clamped to the left edge, 1 to the right, 0 on the screen
    } table[] = {
        {{0, 0, 50}, false, 0},     // ahead
        {{200, 0, 50}, true, 1},    // ahead, off the right
        {{-20, 0, -30}, true, -1},  // behind, to the left: not mirrored to the right
        {{20, 0, -30}, true, 1},    // behind, to the right
    };
    for (const auto& row : table) {
        enemy.GetTransform().SetPosition(row.At);
        Frame();
        EXPECT_EQ(indicator.ArrowActive(), row.Arrow) << row.At.x << " " << row.At.z;
        const float x = indicator.ClampedPosition().x;
        if (row.Side < 0) EXPECT_FLOAT_EQ(x, 32.0f) << row.At.x;
        if (row.Side > 0) EXPECT_FLOAT_EQ(x, 1080.0f - 32.0f) << row.At.x;
        if (row.Side == 0) EXPECT_NEAR(x, 540.0f, 1.0f);
        EXPECT_FLOAT_EQ(picture->Color.a, 1.0f);
    }
    ASSERT_TRUE(picture->Sprite);

    engine::Destroy(enemy);
    // Two frames let the destruction take effect and the marker then notice that its target is
    // gone. It fades by its alpha and its object stays active.
    Frames(2);
    EXPECT_FALSE(indicator.IsShown());
    EXPECT_FLOAT_EQ(picture->Color.a, 0.0f);
    EXPECT_TRUE(marker.ActiveSelf());
}

TEST_F(SupportTest, DistanceLabelIsHorizontalAndGrouped) {
    // The height difference of 100 is left out, so sides 3 and 4 give 5; counting it would give
    // about 100.1.
    EXPECT_FLOAT_EQ(DistanceIndicator::HorizontalDistance({0, 0, 0}, {3, 100, 4}), 5.0f);
    // Rounded before the digits are grouped, so 999.6 gains its separator as 1,000.
    EXPECT_EQ(DistanceIndicator::FormatDistance(999.6f), "1,000m");
}

}  // namespace
}  // namespace game::test
