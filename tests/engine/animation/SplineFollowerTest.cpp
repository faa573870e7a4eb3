#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/SplineFollower.h"
#include "engine/animation/SplinePath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/engine/animation/AnimationFixture.h"

namespace engine::test {
namespace {

class SplineFollowerTest : public AnimationFixture {
protected:
    SplineFollowerTest() {
        // A straight path 30 long with points every 10.
        path = &GameObject::Create("Path").AddComponent<SplinePath>();
        path->ControlPoints = {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}};
        follower = &GameObject::Create("Helicopter").AddComponent<SplineFollower>();
        follower->SetPath(path);
        follower->Speed = 10.0f;
        follower->ControlPointReached.Subscribe([this](const ControlPointReachedArgs& args) {
            reached.push_back(args.Index);
            EXPECT_EQ(args.Path, path);
            EXPECT_EQ(args.Follower, follower);
        });
    }
    SplinePath* path = nullptr;
    SplineFollower* follower = nullptr;
    std::vector<int> reached;
};

TEST_F(SplineFollowerTest, MeasuresThePathByLength) {
    EXPECT_NEAR(path->Length(), 30.0f, 1e-3f);
    EXPECT_NEAR(path->GetPoint(0.5f).z, 15.0f, 1e-2f);
    EXPECT_NEAR(path->ControlPointPosition(1), 1.0f / 3.0f, 1e-4f);
    EXPECT_EQ(path->GetDirection(0.2f), Vector3::Forward);
}

TEST_F(SplineFollowerTest, ClampedFollowerStopsAtTheEndAndReportsEachPointOnce) {
    follower->Play();
    Frames(50);  // 1 s: 10 along
    EXPECT_NEAR(follower->Position(), 1.0f / 3.0f, 1e-3f);
    EXPECT_NEAR(follower->GetTransform().Position().z, 10.0f, 1e-2f);
    Frames(200);
    EXPECT_FLOAT_EQ(follower->Position(), 1.0f);
    EXPECT_EQ(reached, (std::vector<int>{1, 2, 3}));
}

TEST_F(SplineFollowerTest, LoopingFollowerWrapsAndReportsTheEndsInOrder) {
    follower->Mode = FollowMode::Loop;
    follower->SetPosition(0.95f);
    follower->Play();
    Frames(10);  // 2 along of 30: past the end, onto the start
    EXPECT_EQ(reached, (std::vector<int>{3, 0}));
    EXPECT_NEAR(follower->Position(), 0.95f + 2.0f / 30.0f - 1.0f, 1e-3f);
    Frames(50);
    EXPECT_EQ(reached, (std::vector<int>{3, 0, 1}));
}

TEST_F(SplineFollowerTest, TimeScaleZeroHaltsIt) {
    follower->Play();
    SetTimeScale(0.0);
    Frames(50);
    EXPECT_FLOAT_EQ(follower->Position(), 0.0f);
    SetTimeScale(1.0);
    Frames(5);
    EXPECT_GT(follower->Position(), 0.0f);
}

TEST_F(SplineFollowerTest, FacesAlongThePath) {
    path->ControlPoints = {{0, 0, 0}, {10, 0, 0}};
    follower->Play();
    Frames(10);
    EXPECT_EQ(follower->GetTransform().Forward(), Vector3::Right);
}

TEST_F(SplineFollowerTest, MovingTheLastVisiblePointReshapesThePath) {
    const int last = path->LastVisibleControlPoint();
    ASSERT_EQ(last, 3);
    path->SetControlPoint(last, {0, 0, 50});
    EXPECT_NEAR(path->Length(), 50.0f, 1e-2f);
    EXPECT_NEAR(path->GetPoint(1.0f).z, 50.0f, 1e-3f);
    path->ControlPoints.clear();
    EXPECT_EQ(path->LastVisibleControlPoint(), -1);
}

TEST_F(SplineFollowerTest, PointsAreKeptInThePathsOwnSpace) {
    path->GetTransform().SetPosition({5, 0, 0});
    EXPECT_NEAR(path->GetPoint(0.0f).x, 5.0f, 1e-4f);
    path->SetControlPoint(0, {5, 0, -10});
    EXPECT_EQ(path->ControlPoints[0], Vector3(0, 0, -10));
}

}  // namespace
}  // namespace engine::test
