/*
 * Loads a camera rig template, instantiates it, copies the instance, and holds both objects to the
 * same expected values. A field that is not read from the template fails in the first round, and
 * one that is not carried over by copying fails in the second. References between objects of the
 * rig are checked as well as plain values.
 */
#include "CameraFixture.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/Light.h"
#include "engine/camera/LodGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/camera/WorldTextLabel.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace engine::test {
namespace {

using CameraTemplateTest = CameraFixture;

// Every authored field of the package's components survives a template and a copy of it.
TEST_F(CameraTemplateTest, AuthoredFieldsLoadAndCopy) {
    auto rig = Engine->GetResources().Load<Template>("Templates/CameraRig");
    ASSERT_TRUE(rig);
    GameObject& original = Instantiate(*rig);
    // Copied from the live object, not from the template, so this goes through the other form of
    // Instantiate.
    GameObject& copy = Instantiate(original);
    for (GameObject* object : {&original, &copy}) {
        SCOPED_TRACE(object == &original ? "from the template" : "copied");
        auto* camera = object->GetComponent<Camera>();
        ASSERT_NE(camera, nullptr);
        EXPECT_FLOAT_EQ(camera->FieldOfView, 40);
        EXPECT_FLOAT_EQ(camera->NearClipPlane, 0.5f);
        EXPECT_FLOAT_EQ(camera->FarClipPlane, 300);
        EXPECT_EQ(camera->ViewportRect, Rect(0, 0.5f, 1, 0.5f));

        auto* light = object->GetComponent<Light>();
        ASSERT_NE(light, nullptr);
        EXPECT_EQ(light->LightColor, Color(1, 0.5f, 0, 1));
        EXPECT_FLOAT_EQ(light->Intensity, 2);

        Transform& root = object->GetTransform();
        auto* virtualCamera = root.Find("Shell Camera")->GetGameObject().GetComponent<VirtualCamera>();
        ASSERT_NE(virtualCamera, nullptr);
        EXPECT_EQ(virtualCamera->Priority, 15);
        // Find starts at this object's own root, so the copy must follow its own "Target" and not
        // the original's.
        EXPECT_EQ(virtualCamera->Follow.Get(), root.Find("Target"));
        EXPECT_EQ(virtualCamera->FollowOffset, Vector3(0, 1, -3));
        // Asked of the virtual camera, so the link to its noise component must hold in the copy
        // too.
        CameraNoise* noise = virtualCamera->Noise();
        ASSERT_NE(noise, nullptr);
        EXPECT_FLOAT_EQ(noise->AmplitudeGain, 0.5f);
        EXPECT_FLOAT_EQ(noise->FrequencyGain, 2);
        EXPECT_EQ(noise->Seed, 9);

        GameObject& label = root.Find("Label")->GetGameObject();
        auto* text = label.GetComponent<WorldTextLabel>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->Text, "12m");
        EXPECT_FLOAT_EQ(text->FontSize, 0.4f);
        EXPECT_EQ(text->Alignment, WorldTextLabel::TextAlignment::Right);
        EXPECT_NE(label.GetComponent<LodGroup>(), nullptr);
    }
    // The copy arrived later, so it must not take over as the main camera.
    EXPECT_EQ(Camera::Main(), original.GetComponent<Camera>());
}

}  // namespace
}  // namespace engine::test
