#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/animation/RegisterAnimation.h"
#include "engine/animation/SplineFollower.h"
#include "engine/animation/SplinePath.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "tests/engine/animation/AnimationFixture.h"

namespace engine::test {
namespace {

class AuthoredTest : public AnimationFixture {
protected:
    AuthoredTest() { RegisterAnimation(Engine->GetRegistry()); }
};

TEST_F(AuthoredTest, ComponentsComeFromTemplatesWithTheirFields) {
    auto chopper = Engine->GetResources().Load<Template>("Templates/Chopper");
    ASSERT_TRUE(chopper);
    GameObject& copy = Instantiate(*chopper);
    auto* follower = copy.GetComponent<SplineFollower>();
    auto* animator = copy.GetComponent<Animator>();
    auto* effect = copy.GetComponent<ParticleSystem>();
    ASSERT_TRUE(follower && animator && effect);

    // The copy follows its own route.
    ASSERT_TRUE(follower->Path);
    EXPECT_EQ(&follower->Path->GetGameObject(), &copy.GetTransform().Find("Route")->GetGameObject());
    EXPECT_EQ(follower->Mode, FollowMode::Loop);
    EXPECT_EQ(animator->CurrentStateName(), "Closed");
    EXPECT_TRUE(animator->UnscaledTime);
    EXPECT_EQ(effect->StopAction, ParticleStopAction::Destroy);
    EXPECT_TRUE(effect->IsPlaying());

    Frames(50);  // it starts, and moves, in the first frame
    EXPECT_NEAR(follower->Position(), 0.5f, 1e-3f);
    Frames(80);  // the one-shot effect ends and takes its object with it
    EXPECT_TRUE(Engine->Scenes().ActiveScene().RootObjects().empty());
}

}  // namespace
}  // namespace engine::test
