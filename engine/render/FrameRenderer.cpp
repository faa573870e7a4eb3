#include "engine/render/FrameRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/PngWriter.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiSystem.h"

namespace engine::render {

FrameRenderer::FrameRenderer(Engine& engine) : _engine(engine) {}

void FrameRenderer::Draw(int width, int height) {
    _collector.Collect(_engine, _world);
    if (!_fallbackFontTried) {
        _fallbackFontTried = true;
        _drawer.SetFallbackFont(_engine.GetResources().Load<ui::Font>(FALLBACK_FONT));
    }
    // A page that runs full while the frame is built starts over, leaving the quads made
    // before it pointing at nothing: the frame is built once more on the fresh page.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int resets = _atlas.Resets();
        _batch.Clear();
        for (const WorldLabelItem& label : _world.Labels)
            _drawer.DrawLabel(label.Text, label.ScreenPoint, label.PixelSize, label.Tint, label.Alignment,
                              _batch);
        _drawer.DrawCanvases(_engine.System<ui::UiSystem>(), _batch);
        if (_atlas.Resets() == resets) break;
    }
    _gl.Render(_world, _batch, _atlas, width, height);
}

bool FrameRenderer::SaveScreenshot(const std::filesystem::path& file, int width, int height,
                                   std::string& error) const {
    return WritePng(file, width, height, _gl.ReadPixels(width, height), error);
}

}  // namespace engine::render
