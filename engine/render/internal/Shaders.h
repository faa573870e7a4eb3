#pragma once

#include <string_view>

namespace engine::render::internal {

// The shader sources of the renderer's passes.
extern const char* const MESH_VERTEX;
extern const char* const MESH_FRAGMENT;
extern const char* const PARTICLE_VERTEX;
extern const char* const PARTICLE_FRAGMENT;
extern const char* const UI_VERTEX;
extern const char* const UI_FRAGMENT;
extern const char* const FULLSCREEN_VERTEX;
extern const char* const COPY_FRAGMENT;
// A sky from the camera's view direction: paler towards the horizon, a sun where the light
// comes from.
extern const char* const SKY_FRAGMENT;

// The fragment shader of a named image effect, or null for a name the renderer does not
// know. Its uniforms named like the effect's properties ("_VignettePower") receive them.
const char* EffectFragment(std::string_view name);

}  // namespace engine::render::internal
