#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite drawn in the element's rectangle. A filled image shows FillAmount (0 to 1) of the
// sprite, growing from FillOrigin (for Horizontal 0 = left, 1 = right; for Vertical 0 =
// bottom, 1 = top; for the radial methods the corner or edge index, counted clockwise from the
// bottom or left). Material float properties are kept by name for the effect that draws it;
// with FillProperty named, the filled part is that property's value (a mask that draws the
// image below a fraction), and FillAmount while it was never set.
class Image final : public Graphic {
public:
    std::shared_ptr<engine::ui::Sprite> Sprite;
    ImageType Type = ImageType::Simple;
    engine::ui::FillMethod FillMethod = FillMethod::Radial360;
    int FillOrigin = 0;
    bool FillClockwise = true;
    std::string FillProperty;

    float FillAmount() const { return _fillAmount; }
    // The part a filled image draws, 0 to 1: FillProperty's value when it is named and set.
    float DrawnFill() const;
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    // A property's number, the same for the same name for the whole process.
    static int PropertyToId(std::string_view name);
    void SetMaterialFloat(int id, float value) { _materialFloats[id] = value; }
    void SetMaterialFloat(std::string_view name, float value) { SetMaterialFloat(PropertyToId(name), value); }
    // The fallback when the property was never set.
    float GetMaterialFloat(int id, float fallback = 0.0f) const;
    float GetMaterialFloat(std::string_view name, float fallback = 0.0f) const {
        return GetMaterialFloat(PropertyToId(name), fallback);
    }

    void Serialize(Fields& fields) override;

private:
    float _fillAmount = 1.0f;
    std::map<int, float> _materialFloats;
};

}  // namespace engine::ui
