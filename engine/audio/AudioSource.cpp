#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/log/Log.h"

namespace engine {

double AudioSource::Now() const {
    return GetGameObject().GetEngine().GetTime().UnscaledTime();
}

void AudioSource::Play() {
    // Not IsActiveAndEnabled: a sibling's OnEnable may play this source before its own
    // OnEnable has run.
    if (!Enabled() || !GetGameObject().ActiveInHierarchy()) {
        Log::Warning("Can not play a disabled audio source", Context());
        return;
    }
    _playing = Clip != nullptr;
    _startedAt = Now();
}

void AudioSource::Stop() {
    _playing = false;
}

bool AudioSource::IsPlaying() const {
    if (!_playing || !Clip) return false;
    // To the microsecond, so that frame times summed in floating point end a clip on the frame
    // they add up to its length.
    constexpr double TOLERANCE = 1e-6;
    return Loop || Now() - _startedAt + TOLERANCE < Clip->Seconds();
}

void AudioSource::Serialize(Fields& fields) {
    fields.Field("Clip", Clip);
    fields.Field("Volume", Volume);
    fields.Field("Mute", Mute);
    fields.Field("Loop", Loop);
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
