#include "engine/camera/Light.h"

#include "engine/core/Fields.h"

namespace engine {

void Light::Serialize(Fields& fields) {
    fields.Field("LightColor", LightColor);
    fields.Field("Intensity", Intensity);
}

}  // namespace engine
