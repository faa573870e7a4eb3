/*
 * Checks when an audio source counts as playing, with no sound data needed: a clip here is mostly
 * just a length. Each case makes a source, calls Play and steps the virtual clock by frames of
 * 0.05 s, so the end of a clip falls on a known frame. The later cases cover object activation and
 * loading a source from a template.
 */
#include "AudioFixture.h"
#include "engine/core/Template.h"
#include "engine/log/CapturingLogSink.h"

namespace engine::test {
namespace {

using AudioSourceTest = AudioFixture;

// A sound lasts its clip's length in real time, whatever the time scale says.
TEST_F(AudioSourceTest, PlaysForTheClipLengthAtEveryTimeScale) {
    // Scale 0 is the telling case: game time stands still, yet the one-second clip must end at the
    // 20th frame.
    for (double scale : {1.0, 0.0, 0.5}) {
        SCOPED_TRACE("time scale " + std::to_string(scale));
        Engine->GetTime().SetTimeScale(scale);
        AudioSource& source = MakeSource(1.0f);
        source.Play();
        EXPECT_TRUE(source.IsPlaying());
        Frames(19);  // 0.95 s
        EXPECT_TRUE(source.IsPlaying());
        Frame();  // 1.0 s: the clip has run out
        EXPECT_FALSE(source.IsPlaying());
    }
}

TEST_F(AudioSourceTest, LoopingSourcePlaysUntilStopped) {
    // The length is 0.25 s, so a source that ignored Loop would have stopped after five frames.
    AudioSource& source = MakeSource(0.25f, /*loop=*/true);
    source.Play();
    Frames(40);  // eight lengths of the clip
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, StopEndsTheSoundAtOnce) {
    AudioSource& source = MakeSource(1.0f);
    source.Play();
    Frame();
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayAgainRestartsTheClip) {
    AudioSource& source = MakeSource(0.5f);
    source.Play();
    Frames(8);  // 0.4 s in
    source.Play();
    // Past the 0.5 s length if counted from the first start, so still playing here proves that the
    // second Play reset the position.
    Frames(8);  // 0.4 s into the second start, 0.8 s after the first
    EXPECT_TRUE(source.IsPlaying());
    // Brings the second start to 0.5 s, the full length.
    Frames(2);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, MutedSourceStillPlaysItsLength) {
    AudioSource& source = MakeSource(0.5f);
    source.Mute = true;
    source.Play();
    // 0.45 s, one frame short of the end. Muting changes what is heard, not how long the source
    // plays.
    Frames(9);
    EXPECT_TRUE(source.IsPlaying());
    Frame();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, SourceWithoutClipNeverPlays) {
    auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, DeactivatingTheObjectSilencesTheSource) {
    // Looping, so the clip running out cannot be why the source is silent at the end.
    AudioSource& source = MakeSource(1.0f, /*loop=*/true);
    source.Play();
    source.GetGameObject().SetActive(false);
    // Activating the object again does not resume the sound; it takes a new Play.
    source.GetGameObject().SetActive(true);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, InactiveSourceRefusesToPlayWithAWarning) {
    // Made before Play so that the warning lands in the capture.
    ScopedLogCapture log;
    AudioSource& source = MakeSource(1.0f);
    source.GetGameObject().SetActive(false);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(log->Contains(LogType::Warning, "disabled audio source"));
}

// A one-shot object plays its source from a sibling's enable hook, which may run before the
// source's own.
TEST_F(AudioSourceTest, PlaysFromASiblingEnableHookOfTheSameActivation) {
    struct Starter : Component {
        void OnEnable() override { GetGameObject().GetComponent<AudioSource>()->Play(); }
    };
    auto& object = GameObject::Create("OneShot");
    // Inactive while it is put together, so both components are enabled by the one SetActive(true)
    // below and the clip is already set by then.
    object.SetActive(false);
    // Added ahead of the source, so that its hook can come first and call Play on a source whose
    // own enable hook has not run yet.
    object.AddComponent<Starter>();
    auto& source = object.AddComponent<AudioSource>();
    source.Clip = std::make_shared<AudioClip>();
    source.Clip->Length = 1.0f;
    object.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ClipAndSettingsComeFromATemplate) {
    auto oneShot = Engine->GetResources().Load<Template>("Templates/OneShot");
    ASSERT_TRUE(oneShot);
    auto* source = Instantiate(*oneShot).GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->Clip);
    EXPECT_FLOAT_EQ(source->Clip->Length, 0.25f);
    // Compares pointers: the template's clip and one loaded by path must be the same shared
    // object, not two equal ones.
    EXPECT_EQ(source->Clip, Engine->GetResources().Load<AudioClip>("Audio/Click"));
    EXPECT_FLOAT_EQ(source->Volume, 0.5f);
    EXPECT_TRUE(source->Loop);
}

}  // namespace
}  // namespace engine::test
