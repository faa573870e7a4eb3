#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/camera/ShaderProperty.h"
#include "engine/core/Fields.h"

namespace engine::ui {

void Image::SetFillAmount(float amount) {
    _fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

int Image::PropertyToId(std::string_view name) {
    return ShaderPropertyToId(name);
}

float Image::GetMaterialFloat(int id, float fallback) const {
    auto it = _materialFloats.find(id);
    return it == _materialFloats.end() ? fallback : it->second;
}

float Image::DrawnFill() const {
    if (FillProperty.empty()) return _fillAmount;
    const float value = GetMaterialFloat(FillProperty, _fillAmount);
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

void Image::Serialize(Fields& fields) {
    Graphic::Serialize(fields);
    fields.Field("Sprite", Sprite);
    fields.Field("Type", Type);
    fields.Field("FillMethod", FillMethod);
    fields.Field("FillOrigin", FillOrigin);
    fields.Field("FillClockwise", FillClockwise);
    fields.Field("FillAmount", _fillAmount);
    fields.Field("FillProperty", FillProperty);
    if (std::isnan(_fillAmount)) _fillAmount = 0.0f;
    _fillAmount = std::clamp(_fillAmount, 0.0f, 1.0f);
}

}  // namespace engine::ui
