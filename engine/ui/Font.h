#pragma once

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Resource.h"
#include "engine/core/Resources.h"

namespace engine::ui {

// A font as an asset chosen per label ("<path>.json"). Without a renderer, glyph boxes are
// approximated from the font's fixed advance and line height, in fractions of the font size.
class Font final : public engine::Resource {
public:
    std::string Name;
    float Advance = 0.5f;
    float LineHeight = 1.2f;

    void Serialize(Fields& fields) override {
        fields.Field("Name", Name);
        fields.Field("Advance", Advance);
        fields.Field("LineHeight", LineHeight);
    }
};

}  // namespace engine::ui
