/*
 * Turns a collected frame into GL calls. Render picks the target, clears it and runs the passes in
 * painter's order. Most state is set by the pass that needs it, but the particles rely on the
 * depth test that the shapes leave on, and the interface draws into whatever framebuffer is bound
 * by then. Mesh copies and the atlas texture stay on the GPU between frames, while instances,
 * particles and interface vertices are sent anew. Construction, drawing and destruction need the
 * same GL context current.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "engine/camera/ImageEffect.h"
#include "engine/log/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/UiBatch.h"
#include "engine/render/WorldFrame.h"
#include "engine/render/internal/Gl.h"
#include "engine/render/internal/GlProgram.h"
#include "engine/render/internal/Shaders.h"

namespace engine::render {

using internal::GlProgram;

namespace {

// The sky behind the world.
constexpr float CLEAR[] = {0.53f, 0.70f, 0.86f, 1.0f};
// That is 80 bytes an instance. DrawWorld's two inserts must add up to it and its five attributes
// of four floats read it back, so all change together.
constexpr int INSTANCE_FLOATS = 20;  // a model matrix and a tint

void* Offset(std::size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

}  // namespace

// One mesh's vertices on the GPU, freed with its entry in _meshes, so entries may only be erased
// while the context is current. Used marks what the latest DrawWorld drew.
struct GlRenderer::GpuMesh {
    GLuint Array = 0, Buffer = 0;
    GLsizei Count = 0;
    bool Used = false;
    ~GpuMesh() {
        glDeleteVertexArrays(1, &Array);
        glDeleteBuffers(1, &Buffer);
    }
};

// Builds the programs and records the vertex layouts that stay fixed. A vertex array remembers the
// buffer bound when glVertexAttribPointer ran, so both must be bound before the attributes are
// described. The instance buffer gets no layout here, because its offsets differ for each run of
// instances.
GlRenderer::GlRenderer() {
    _meshProgram = std::make_unique<GlProgram>(internal::MESH_VERTEX, internal::MESH_FRAGMENT, "mesh");
    _particleProgram =
        std::make_unique<GlProgram>(internal::PARTICLE_VERTEX, internal::PARTICLE_FRAGMENT, "particle");
    _uiProgram = std::make_unique<GlProgram>(internal::UI_VERTEX, internal::UI_FRAGMENT, "interface");
    _copyProgram = std::make_unique<GlProgram>(internal::FULLSCREEN_VERTEX, internal::COPY_FRAGMENT, "copy");
    _skyProgram = std::make_unique<GlProgram>(internal::FULLSCREEN_VERTEX, internal::SKY_FRAGMENT, "sky");
    glGenBuffers(1, &_instanceBuffer);

    glGenVertexArrays(1, &_particleArray);
    glGenBuffers(1, &_particleBuffer);
    glBindVertexArray(_particleArray);
    glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer);
    // Nine floats a vertex, 36 bytes: position at byte 0, corner at 12, colour at 20, as
    // DrawParticles writes them.
    const GLsizei particleStride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, particleStride, Offset(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, particleStride, Offset(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, particleStride, Offset(5 * sizeof(float)));

    glGenVertexArrays(1, &_uiArray);
    glGenBuffers(1, &_uiBuffer);
    glBindVertexArray(_uiArray);
    glBindBuffer(GL_ARRAY_BUFFER, _uiBuffer);
    const GLsizei uiStride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, uiStride, Offset(offsetof(UiVertex, X)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, uiStride, Offset(offsetof(UiVertex, U)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, uiStride, Offset(offsetof(UiVertex, R)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, uiStride, Offset(offsetof(UiVertex, ClipX0)));

    // The core profile does not draw without a vertex array bound, even when no attribute is read,
    // so the full-screen passes bind this empty one.
    glGenVertexArrays(1, &_emptyArray);
    glBindVertexArray(0);
}

// The meshes go first, through GpuMesh's destructor. Names that are still 0, such as the target's
// when no effect ever ran, are ignored by the glDelete calls.
GlRenderer::~GlRenderer() {
    _meshes.clear();
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteVertexArrays(1, &_particleArray);
    glDeleteBuffers(1, &_particleBuffer);
    glDeleteVertexArrays(1, &_uiArray);
    glDeleteBuffers(1, &_uiBuffer);
    glDeleteVertexArrays(1, &_emptyArray);
    glDeleteTextures(1, &_atlasTexture);
    glDeleteFramebuffers(1, &_targetFramebuffer);
    glDeleteTextures(1, &_targetColor);
    glDeleteRenderbuffers(1, &_targetDepth);
}

void GlRenderer::Render(const WorldFrame& world, const UiBatch& interface, TextureAtlas& atlas, int width,
                        int height) {
    // Reset before the size check, so a skipped frame reports no draws instead of the previous
    // frame's.
    _drawCalls = 0;
    if (width <= 0 || height <= 0) return;
    const bool effect = world.HasCamera && world.Effect && !world.Effect->Shader.empty();
    if (effect) {
        EnsureTarget(width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, _targetFramebuffer);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, width, height);
    glClearColor(CLEAR[0], CLEAR[1], CLEAR[2], CLEAR[3]);
    // The clear ignores the viewport, so it also covers what lies outside the camera's rectangle.
    // It does obey the depth mask, which is why the passes that turn the mask off turn it on
    // again.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (world.HasCamera) {
        glViewport(static_cast<GLint>(world.Viewport.x), static_cast<GLint>(world.Viewport.y),
                   static_cast<GLsizei>(world.Viewport.width), static_cast<GLsizei>(world.Viewport.height));
        const Matrix4x4 viewProjection = world.Projection * world.View;
        DrawSky(world, viewProjection);
        DrawWorld(world, viewProjection);
        DrawParticles(world);
        glViewport(0, 0, width, height);
    }
    if (effect) DrawEffect(world, width, height);
    DrawInsets(world, width, height);
    DrawInterface(interface, atlas, width, height);
    glBindVertexArray(0);
}

// Draws the further views over the finished main one, with the same shapes and light but their own
// matrices. Particles stay out: the frame holds CameraRight and CameraUp only once.
void GlRenderer::DrawInsets(const WorldFrame& world, int width, int height) {
    if (world.Insets.empty()) return;
    // On the screen itself: the main view's effect (its vignette, say) is not the map's.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glEnable(GL_SCISSOR_TEST);
    for (const InsetView& inset : world.Insets) {
        const auto x = static_cast<GLint>(inset.Viewport.x), y = static_cast<GLint>(inset.Viewport.y);
        const auto w = static_cast<GLsizei>(inset.Viewport.width),
                   h = static_cast<GLsizei>(inset.Viewport.height);
        if (w <= 0 || h <= 0) continue;
        glViewport(x, y, w, h);
        glScissor(x, y, w, h);
        // Depth left in this rectangle by an earlier view would hide this view's shapes. The
        // scissor keeps the clear inside the rectangle, which the viewport alone would not.
        glClear(GL_DEPTH_BUFFER_BIT);
        const Matrix4x4 viewProjection = inset.Projection * inset.View;
        DrawSky(world, viewProjection);
        DrawWorld(world, viewProjection);
    }
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
}

void GlRenderer::DrawSky(const WorldFrame& world, const Matrix4x4& viewProjection) {
    glDisable(GL_DEPTH_TEST);
    // The sky neither tests nor writes depth, so shapes drawn after it cover it, however far away
    // they are.
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glUseProgram(_skyProgram->Id());
    const Matrix4x4 inverse = viewProjection.Inverse();
    glUniformMatrix4fv(_skyProgram->Uniform("uInverseViewProjection"), 1, GL_FALSE, &inverse.m00);
    const Vector3 light = world.LightDirection.Normalized();
    glUniform3f(_skyProgram->Uniform("uLightDirection"), light.x, light.y, light.z);
    glBindVertexArray(_emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_drawCalls;
    glDepthMask(GL_TRUE);
}

// Writes all instances into one buffer, sorted by mesh, then draws each run of equal Ids with one
// call. It runs once for the main view and once for each inset; the list is the same, so mesh
// copies made the first time serve the others.
void GlRenderer::DrawWorld(const WorldFrame& world, const Matrix4x4& viewProjection) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // The engine's space is left-handed and its meshes are not all wound alike: both sides draw.
    glDisable(GL_CULL_FACE);
    glUseProgram(_meshProgram->Id());
    // GL_FALSE means no transpose: GL takes the sixteen floats from m00 on column by column, so
    // Matrix4x4 must keep them adjacent in that order.
    glUniformMatrix4fv(_meshProgram->Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection.m00);
    const Vector3 light = world.LightDirection.Normalized();
    glUniform3f(_meshProgram->Uniform("uLightDirection"), light.x, light.y, light.z);
    glUniform3f(_meshProgram->Uniform("uLightColor"), world.LightColor.r, world.LightColor.g,
                world.LightColor.b);

    // Instances grouped by mesh: one draw call a mesh, however many objects share it.
    std::vector<std::size_t> order(world.Meshes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Indices are sorted, not instances. Ids 7, 3, 7 give the order 1, 0, 2 and so two draws: one
    // instance of mesh 3, then two of mesh 7. Being stable, the sort keeps the frame's order
    // within a mesh.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return world.Meshes[a].Shape->Id < world.Meshes[b].Shape->Id;
    });
    for (auto& [id, mesh] : _meshes) mesh->Used = false;
    _scratch.clear();
    _scratch.reserve(order.size() * INSTANCE_FLOATS);
    for (std::size_t index : order) {
        const MeshInstance& instance = world.Meshes[index];
        const float* model = &instance.Model.m00;
        _scratch.insert(_scratch.end(), model, model + 16);
        _scratch.insert(_scratch.end(), {instance.Tint.r, instance.Tint.g, instance.Tint.b, instance.Tint.a});
    }
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_scratch.size() * sizeof(float)), _scratch.data(),
                 GL_STREAM_DRAW);

    for (std::size_t start = 0; start < order.size();) {
        const Mesh& shape = *world.Meshes[order[start]].Shape;
        std::size_t end = start;
        while (end < order.size() && world.Meshes[order[end]].Shape->Id == shape.Id) ++end;
        // This adds an empty entry for a new Id, and vertices are sent only then: a mesh whose
        // vertices change needs a new Id to show it.
        auto& gpu = _meshes[shape.Id];
        if (!gpu) {
            gpu = std::make_unique<GpuMesh>();
            glGenVertexArrays(1, &gpu->Array);
            glGenBuffers(1, &gpu->Buffer);
            glBindVertexArray(gpu->Array);
            glBindBuffer(GL_ARRAY_BUFFER, gpu->Buffer);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shape.Vertices.size() * sizeof(MeshVertex)),
                         shape.Vertices.data(), GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  Offset(offsetof(MeshVertex, Position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  Offset(offsetof(MeshVertex, Normal)));
            gpu->Count = static_cast<GLsizei>(shape.Vertices.size());
        }
        gpu->Used = true;
        glBindVertexArray(gpu->Array);
        // A new mesh has just left its own buffer bound, and the attributes below must read the
        // instances.
        glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        // GL 3.3 has no draw that starts at a later instance, so the attributes are pointed at the
        // run's first one. A run starting at 3 begins at byte 3 * 80 = 240, and its tint, column
        // 4, at 240 + 64 = 304.
        const std::size_t base = start * INSTANCE_FLOATS * sizeof(float);
        for (int column = 0; column < 5; ++column) {
            glEnableVertexAttribArray(2 + column);
            glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, INSTANCE_FLOATS * sizeof(float),
                                  Offset(base + static_cast<std::size_t>(column) * 4 * sizeof(float)));
            glVertexAttribDivisor(2 + column, 1);
        }
        if (gpu->Count > 0) {
            glDrawArraysInstanced(GL_TRIANGLES, 0, gpu->Count, static_cast<GLsizei>(end - start));
            ++_drawCalls;
        }
        start = end;
    }
    // A mesh no object drew this frame is gone or hidden: its copy goes too.
    std::erase_if(_meshes, [](const auto& entry) { return !entry.second->Used; });
}

// Builds two triangles a particle on the CPU, facing the main camera, and draws them together. It
// must follow DrawWorld, whose depth test is still on and hides particles behind shapes. Particles
// blend in the order the frame lists them; nothing is sorted here.
void GlRenderer::DrawParticles(const WorldFrame& world) {
    if (world.Particles.empty()) return;
    _scratch.clear();
    static constexpr float CORNERS[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const ParticleQuad& quad : world.Particles)
        for (const auto& corner : CORNERS) {
            const Vector3 p = quad.Position + world.CameraRight * (corner[0] * quad.Size * 0.5f) +
                              world.CameraUp * (corner[1] * quad.Size * 0.5f);
            _scratch.insert(_scratch.end(), {p.x, p.y, p.z, corner[0], corner[1], quad.Tint.r, quad.Tint.g,
                                             quad.Tint.b, quad.Tint.a});
        }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is tested but not written, so a near particle does not cut away a farther one drawn
    // later.
    glDepthMask(GL_FALSE);
    glUseProgram(_particleProgram->Id());
    const Matrix4x4 viewProjection = world.Projection * world.View;
    glUniformMatrix4fv(_particleProgram->Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection.m00);
    glBindVertexArray(_particleArray);
    glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_scratch.size() * sizeof(float)), _scratch.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(world.Particles.size() * 6));
    ++_drawCalls;
    glDepthMask(GL_TRUE);
}

// Makes the offscreen image, or replaces its storage when the size changes; the three names are
// generated once. An early return binds nothing, so Render binds the framebuffer itself.
void GlRenderer::EnsureTarget(int width, int height) {
    if (_targetFramebuffer && _targetWidth == width && _targetHeight == height) return;
    if (!_targetFramebuffer) {
        glGenFramebuffers(1, &_targetFramebuffer);
        glGenTextures(1, &_targetColor);
        glGenRenderbuffers(1, &_targetDepth);
    }
    glBindTexture(GL_TEXTURE_2D, _targetColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The image has a single level, and GL's default minifying filter wants mipmaps, without which
    // the texture would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, _targetDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, _targetFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _targetColor, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _targetDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("The offscreen image for the screen effect could not be made.");
    // Recorded only after the check, so a size that failed is tried again, not taken for ready.
    _targetWidth = width;
    _targetHeight = height;
}

GlProgram* GlRenderer::EffectProgram(const std::string& name) {
    if (auto found = _effectPrograms.find(name); found != _effectPrograms.end()) return found->second.get();
    const char* fragment = internal::EffectFragment(name);
    if (!fragment) {
        // The insert tells whether the name is new, so the warning comes once a name, not once a
        // frame.
        if (_unknownEffects.insert(name).second)
            Log::Warning("The screen effect shader \"" + name +
                         "\" is not known; the image passes unchanged.");
        return _copyProgram.get();
    }
    auto program = std::make_unique<GlProgram>(internal::FULLSCREEN_VERTEX, fragment, name);
    return _effectPrograms.emplace(name, std::move(program)).first->second.get();
}

// Passes the offscreen image through the effect's shader onto the window. The window must be bound
// first, since an image cannot be read while it is being drawn into, and the interface later draws
// there too.
void GlRenderer::DrawEffect(const WorldFrame& world, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    const GlProgram* program = EffectProgram(world.Effect->Shader);
    glUseProgram(program->Id());
    // Every uniform named like a property receives the effect's value of it.
    GLint count = 0;
    glGetProgramiv(program->Id(), GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[128];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program->Id(), static_cast<GLuint>(i), sizeof(name), nullptr, &size, &type, name);
        const GLint location = glGetUniformLocation(program->Id(), name);
        if (type == GL_FLOAT) glUniform1f(location, world.Effect->GetFloat(name));
        if (type == GL_FLOAT_VEC4) {
            const Color color = world.Effect->GetColor(name);
            glUniform4f(location, color.r, color.g, color.b, color.a);
        }
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _targetColor);
    glUniform1i(program->Uniform("uImage"), 0);
    glBindVertexArray(_emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_drawCalls;
}

// Brings the GPU's copy of the atlas up to date, then draws the whole batch with one call. The
// upload happens even when the batch is empty.
void GlRenderer::DrawInterface(const UiBatch& interface, TextureAtlas& atlas, int width, int height) {
    glActiveTexture(GL_TEXTURE0);
    if (!_atlasTexture || _atlasSize != atlas.Size()) {
        if (!_atlasTexture) glGenTextures(1, &_atlasTexture);
        glBindTexture(GL_TEXTURE_2D, _atlasTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlas.Size(), atlas.Size(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     atlas.Pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        _atlasSize = atlas.Size();
        // The whole page has just been sent, so the changed rows are taken and dropped; otherwise
        // the next frame would send them again.
        atlas.TakeDirtyRows();
    } else if (auto rows = atlas.TakeDirtyRows()) {
        // Only what was added since the last frame goes over.
        glBindTexture(GL_TEXTURE_2D, _atlasTexture);
        // The pair holds the first changed row and the number of rows. With first 64 on a page
        // 1024 wide, the data starts at byte 64 * 1024 * 4 = 262144.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows->first, atlas.Size(), rows->second, GL_RGBA,
                        GL_UNSIGNED_BYTE,
                        atlas.Pixels().data() + static_cast<std::size_t>(rows->first) * atlas.Size() * 4);
    }
    if (interface.Vertices().empty()) return;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that an opaque pixel stays opaque: a quad of alpha 0.5 over
    // 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_uiProgram->Id());
    glUniform2f(_uiProgram->Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(_uiProgram->Uniform("uAtlas"), 0);
    glBindTexture(GL_TEXTURE_2D, _atlasTexture);
    glBindVertexArray(_uiArray);
    glBindBuffer(GL_ARRAY_BUFFER, _uiBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interface.Vertices().size() * sizeof(UiVertex)),
                 interface.Vertices().data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(interface.Vertices().size()));
    ++_drawCalls;
}

// Reads the window's framebuffer and turns the rows over. A width or height of zero or less gives
// an empty result without any GL call.
std::vector<std::uint8_t> GlRenderer::ReadPixels(int width, int height) const {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0) * 4);
    if (pixels.empty()) return pixels;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows start at the bottom.
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> row(stride);
    // Each row trades places with its mirror: with height 5, rows 0 and 4, then 1 and 3, while row
    // 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = pixels.data() + static_cast<std::size_t>(y) * stride;
        std::uint8_t* b = pixels.data() + static_cast<std::size_t>(height - 1 - y) * stride;
        std::swap_ranges(a, a + stride, b);
    }
    return pixels;
}

}  // namespace engine::render
