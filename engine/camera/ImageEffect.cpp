#include "engine/camera/ImageEffect.h"

#include <string>

#include "engine/camera/ShaderProperty.h"
#include "engine/core/Fields.h"

namespace engine {

int ImageEffect::PropertyToId(std::string_view name) {
    return ShaderPropertyToId(name);
}

float ImageEffect::GetFloat(int id) const {
    auto it = _floats.find(id);
    return it == _floats.end() ? 0.0f : it->second;
}

Color ImageEffect::GetColor(int id) const {
    auto it = _colors.find(id);
    return it == _colors.end() ? Color::Clear : it->second;
}

void ImageEffect::ClearProperties() {
    _floats.clear();
    _colors.clear();
}

void ImageEffect::Serialize(Fields& fields) {
    fields.Field("Shader", Shader);
}

}  // namespace engine
