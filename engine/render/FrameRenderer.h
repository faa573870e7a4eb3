#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GlRenderer.h"
#include "engine/render/InterfaceDrawer.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/UiBatch.h"
#include "engine/render/WorldCollector.h"
#include "engine/render/WorldFrame.h"

namespace engine {
class Engine;
}

namespace engine::render {

// One frame's drawing of an engine: the world from its scenes, world labels, then the
// canvases on top, into the current GL context at the given size.
class FrameRenderer {
public:
    // The font world labels, and interface labels without a font of their own, are drawn
    // with, among the resources.
    static constexpr const char* FALLBACK_FONT = "Fonts/DejaVuSans";

    explicit FrameRenderer(Engine& engine);

    void Draw(int width, int height);
    // Of the last Draw.
    int DrawCalls() const { return _gl.DrawCalls(); }
    std::size_t InterfaceTriangles() const { return _batch.TriangleCount(); }
    // The last frame drawn, as a PNG, and its pixels: both read the frame before the window
    // shows it (a shown frame's buffer is undefined).
    bool SaveScreenshot(const std::filesystem::path& file, int width, int height, std::string& error) const;
    std::vector<std::uint8_t> ReadPixels(int width, int height) const {
        return _gl.ReadPixels(width, height);
    }

private:
    Engine& _engine;
    WorldCollector _collector;
    WorldFrame _world;
    TextureAtlas _atlas;
    InterfaceDrawer _drawer{_atlas};
    UiBatch _batch;
    GlRenderer _gl;
    bool _fallbackFontTried = false;
};

}  // namespace engine::render
