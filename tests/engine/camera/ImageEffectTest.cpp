/*
 * Checks the property store of an image effect, where a float or colour can be set and read by
 * name or by a numeric id. PropertyToId links the two: it gives one id per name, and either key
 * reaches the same value.
 */
#include "CameraFixture.h"
#include "engine/camera/ImageEffect.h"
#include "engine/core/GameObject.h"

namespace engine::test {
namespace {

using ImageEffectTest = CameraFixture;

TEST_F(ImageEffectTest, IdsAreStablePerNameAndDistinctAcrossNames) {
    int power = ImageEffect::PropertyToId("_VignettePower");
    EXPECT_EQ(ImageEffect::PropertyToId("_VignettePower"), power);
    EXPECT_NE(ImageEffect::PropertyToId("_VignetteColor"), power);
    // Names are case-sensitive.
    EXPECT_NE(ImageEffect::PropertyToId("_vignettepower"), power);
}

TEST_F(ImageEffectTest, NameAndIdReachTheSameProperty) {
    auto& effect = MakeCamera("Main").GetGameObject().AddComponent<ImageEffect>();
    int power = ImageEffect::PropertyToId("_VignettePower");
    int color = ImageEffect::PropertyToId("_VignetteColor");

    // Written by id and read by name, then the other way round, so both directions are covered.
    effect.SetFloat(power, 3.5f);
    EXPECT_FLOAT_EQ(effect.GetFloat("_VignettePower"), 3.5f);
    effect.SetFloat("_VignettePower", 1.25f);
    EXPECT_FLOAT_EQ(effect.GetFloat(power), 1.25f);

    effect.SetColor("_VignetteColor", Color::Red);
    EXPECT_EQ(effect.GetColor(color), Color::Red);
    // Floats and colours are separate sets.
    EXPECT_FALSE(effect.HasColor(power));
    EXPECT_FALSE(effect.HasFloat(color));
}

TEST_F(ImageEffectTest, UnsetPropertiesReadAsZeroAndClearedOnesAreGone) {
    auto& effect = GameObject::Create("Effect").AddComponent<ImageEffect>();
    // Reading a property that was never set gives a default instead of failing.
    EXPECT_FLOAT_EQ(effect.GetFloat("_Never"), 0.0f);
    EXPECT_EQ(effect.GetColor("_Never"), Color::Clear);

    effect.SetFloat("_Strength", 2);
    effect.ClearProperties();
    // GetFloat would give 0 for a missing property, so only HasFloat can tell missing from zero.
    EXPECT_FALSE(effect.HasFloat(ImageEffect::PropertyToId("_Strength")));
}

}  // namespace
}  // namespace engine::test
