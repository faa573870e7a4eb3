#include "engine/render/WorldFrame.h"

namespace engine::render {

void WorldFrame::Clear() {
    // The lists keep their memory from frame to frame.
    std::vector<MeshInstance> meshes = std::move(Meshes);
    std::vector<ParticleQuad> particles = std::move(Particles);
    std::vector<WorldLabelItem> labels = std::move(Labels);
    meshes.clear();
    particles.clear();
    labels.clear();
    *this = WorldFrame{};
    Meshes = std::move(meshes);
    Particles = std::move(particles);
    Labels = std::move(labels);
}

}  // namespace engine::render
