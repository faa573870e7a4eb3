/*
 * Checks which camera Camera::Main returns as cameras are tagged, enabled, destroyed or chosen. A
 * camera chosen with SetMain comes first while active; otherwise it is the tagged camera that was
 * enabled earliest.
 */
#include "CameraFixture.h"
#include "engine/core/GameObject.h"

namespace engine::test {
namespace {

using MainCameraTest = CameraFixture;

TEST_F(MainCameraTest, NoneWithoutATaggedCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    MakeCamera("Untagged", /*tagMain=*/false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(MainCameraTest, FirstEnabledTaggedCameraIsMain) {
    MakeCamera("Map", /*tagMain=*/false);
    Camera& first = MakeCamera("First");
    Camera& second = MakeCamera("Second");
    EXPECT_EQ(Camera::Main(), &first);

    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    // Enabled again, it comes after the second.
    first.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &second);

    second.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &first);
    // The second camera is inactive by now, so taking the tag away leaves no candidate, and the
    // change counts without a frame in between.
    first.GetGameObject().SetTag("Untagged");
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(MainCameraTest, DestroyedMainGivesWayAtTheEndOfTheFrame) {
    Camera& first = MakeCamera("First");
    Camera& second = MakeCamera("Second");
    Destroy(first.GetGameObject());
    // The destroyed camera stops being main at once, before the frame that follows.
    EXPECT_EQ(Camera::Main(), &second);
    Frame();
    EXPECT_EQ(Camera::Main(), &second);
}

TEST_F(MainCameraTest, ChosenMainWinsWhileItIsActive) {
    Camera& tagged = MakeCamera("Tagged");
    // Untagged, so only SetMain can make it main.
    Camera& chosen = MakeCamera("Chosen", /*tagMain=*/false);
    Camera::SetMain(&chosen);
    EXPECT_EQ(Camera::Main(), &chosen);

    chosen.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &tagged);
    chosen.SetEnabled(true);
    // The choice outlasts being disabled and needs no second SetMain.
    EXPECT_EQ(Camera::Main(), &chosen);

    Camera::SetMain(nullptr);
    EXPECT_EQ(Camera::Main(), &tagged);
}

}  // namespace
}  // namespace engine::test
