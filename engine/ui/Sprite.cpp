#include "engine/ui/Sprite.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/ui/SpriteLoader.h"

namespace engine::ui {
namespace {

std::string_view WithoutLeadingSlash(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    return path;
}

}  // namespace

Sprite::Sprite(std::shared_ptr<Texture2D> texture) : _texture(std::move(texture)), _loadTried(true) {}

std::shared_ptr<Texture2D> Sprite::Texture() {
    if (!_texture && !_loadTried) {
        _loadTried = true;
        if (!File.empty() && Engine::HasCurrent())
            _texture = SpriteLoader::LoadTexture(Engine::Current().GetResources().Folder() /
                                                 WithoutLeadingSlash(File));
    }
    return _texture;
}

Rect Sprite::TextureRect() {
    auto texture = Texture();
    return texture ? Rect(0.0f, 0.0f, static_cast<float>(texture->Width), static_cast<float>(texture->Height))
                   : Rect::Zero;
}

void SpriteBorder::Serialize(Fields& fields) {
    fields.Field("Left", Left);
    fields.Field("Bottom", Bottom);
    fields.Field("Right", Right);
    fields.Field("Top", Top);
}

void Sprite::Serialize(Fields& fields) {
    fields.Field("File", File);
    fields.Field("Pivot", Pivot);
    fields.Field("Border", Border);
}

}  // namespace engine::ui
