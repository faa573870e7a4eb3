#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resource.h"
#include "engine/core/Resources.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

// Decoded pixels: 8-bit RGBA, rows from the top.
class Texture2D {
public:
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;
};

// The edges of a sprite that a sliced or tiled image keeps at their size, in texture pixels
// (which are canvas units on screen): the corners stay whole, the middle stretches or repeats.
struct SpriteBorder {
    float Left = 0.0f, Bottom = 0.0f, Right = 0.0f, Top = 0.0f;

    void Serialize(Fields& fields);
};

// A picture over (part of) a texture. As a resource it is "<path>.json" naming a PNG file under
// the resources folder ({"File": "Images/Coin.png"}), decoded the first time it is asked for.
class Sprite final : public engine::Resource {
public:
    Sprite() = default;
    // Over the whole texture, pivot in the centre.
    explicit Sprite(std::shared_ptr<Texture2D> texture);

    std::string File;
    Vector2 Pivot{0.5f, 0.5f};
    SpriteBorder Border;

    // None when the file is missing or cannot be decoded (logged once).
    std::shared_ptr<Texture2D> Texture();
    engine::Rect TextureRect();

    void Serialize(Fields& fields) override;

private:
    std::shared_ptr<Texture2D> _texture;
    bool _loadTried = false;
};

}  // namespace engine::ui
