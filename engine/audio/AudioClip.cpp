#include "engine/audio/AudioClip.h"

#include "engine/core/Fields.h"

namespace engine {

void AudioClip::Serialize(Fields& fields) {
    fields.Field("Length", Length);
}

}  // namespace engine
