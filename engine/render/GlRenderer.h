#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"

namespace engine::render {

class TextureAtlas;
class UiBatch;
struct WorldFrame;

namespace internal {
class GlProgram;
}

// Draws a WorldFrame and the interface's batch with OpenGL 3.3 core, into the context current
// on the calling thread (the main thread). The world goes first (one instanced draw per mesh,
// one for all particles), through the image effect's pass when the camera has one, then the
// other cameras' views in their rectangles (shapes and sky), then the interface in one draw per
// atlas page. Throws std::runtime_error when its shaders do not
// build on this driver.
class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void Render(const WorldFrame& world, const UiBatch& interface, TextureAtlas& atlas, int width,
                int height);
    // The draw calls of the last Render.
    int DrawCalls() const { return _drawCalls; }
    // The drawn frame, RGBA rows from the top.
    std::vector<std::uint8_t> ReadPixels(int width, int height) const;

private:
    struct GpuMesh;
    void DrawSky(const WorldFrame& world, const Matrix4x4& viewProjection);
    void DrawWorld(const WorldFrame& world, const Matrix4x4& viewProjection);
    void DrawInsets(const WorldFrame& world, int width, int height);
    void DrawParticles(const WorldFrame& world);
    void DrawEffect(const WorldFrame& world, int width, int height);
    void DrawInterface(const UiBatch& interface, TextureAtlas& atlas, int width, int height);
    void EnsureTarget(int width, int height);
    internal::GlProgram* EffectProgram(const std::string& name);

    std::unique_ptr<internal::GlProgram> _meshProgram, _particleProgram, _uiProgram, _copyProgram,
        _skyProgram;
    std::map<std::string, std::unique_ptr<internal::GlProgram>> _effectPrograms;
    std::set<std::string> _unknownEffects;
    std::map<std::uint64_t, std::unique_ptr<GpuMesh>> _meshes;
    unsigned _instanceBuffer = 0, _particleArray = 0, _particleBuffer = 0, _uiArray = 0, _uiBuffer = 0;
    unsigned _emptyArray = 0, _atlasTexture = 0;
    int _atlasSize = 0;
    // The offscreen image the world is drawn into when an effect follows.
    unsigned _targetFramebuffer = 0, _targetColor = 0, _targetDepth = 0;
    int _targetWidth = 0, _targetHeight = 0;
    std::vector<float> _scratch;
    int _drawCalls = 0;
};

}  // namespace engine::render
