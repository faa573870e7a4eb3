/*
 * Holds the GLSL sources as string constants, and EffectFragment picks an image effect's source by
 * name. The mesh, particle and interface shaders come in pairs, while the copy, sky and vignette
 * fragments take the vUv that FULLSCREEN_VERTEX puts out. Attribute locations are fixed in the
 * sources, so vertex layouts must match them.
 */
#include "engine/render/internal/Shaders.h"

namespace engine::render::internal {

// The four model attributes are the matrix's columns. Normals go through the inverse transpose,
// which keeps them perpendicular to the surface under uneven scaling.
const char* const MESH_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aTint;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vTint;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vTint = aTint;
}
)";

const char* const MESH_FRAGMENT = R"(#version 330 core
in vec3 vNormal;
in vec4 vTint;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
out vec4 fragColor;
void main() {
    vec3 normal = normalize(vNormal);
    float diffuse = max(dot(normal, -uLightDirection), 0.0);
    vec3 lit = vTint.rgb * (vec3(0.35) + 0.65 * diffuse * uLightColor);
    fragColor = vec4(lit, vTint.a);
}
)";

// Positions are world-space corners already turned to the camera; aCorner only feeds the round
// fade, which reaches zero at length 1.
const char* const PARTICLE_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aTint;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vTint;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vCorner = aCorner;
    vTint = aTint;
}
)";

const char* const PARTICLE_FRAGMENT = R"(#version 330 core
in vec2 vCorner;
in vec4 vTint;
out vec4 fragColor;
void main() {
    // A soft round puff inside the square.
    float fade = clamp(1.0 - length(vCorner), 0.0, 1.0);
    if (fade <= 0.0) discard;
    fragColor = vec4(vTint.rgb, vTint.a * fade);
}
)";

// Maps pixels to clip space: x = 480 on a screen 1920 wide gives 0.25 * 2 - 1 = -0.5.
const char* const UI_VERTEX = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aClip;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vClip;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
    vClip = aClip;
}
)";

// The clip is half open and pixel centres lie at .5, so a clip from 10 to 20 keeps exactly ten
// columns, and adjoining clips never share a pixel.
const char* const UI_FRAGMENT = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vClip;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    vec2 p = gl_FragCoord.xy;
    if (p.x < vClip.x || p.y < vClip.y || p.x >= vClip.z || p.y >= vClip.w) discard;
    fragColor = texture(uAtlas, vUv) * vColor;
}
)";

// Needs no vertex attributes: ids 0, 1 and 2 give corners (0,0), (2,0) and (0,2), hence positions
// (-1,-1), (3,-1) and (-1,3).
const char* const FULLSCREEN_VERTEX = R"(#version 330 core
out vec2 vUv;
void main() {
    // One triangle that covers the screen.
    vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const COPY_FRAGMENT = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uImage;
out vec4 fragColor;
void main() {
    fragColor = texture(uImage, vUv);
}
)";

// Subtracting the unprojected near point from the far one cancels the camera's position. Below the
// horizon the haze is complete at up = -0.125, and the sun sits opposite the light's travel
// direction.
const char* const SKY_FRAGMENT = R"(#version 330 core
in vec2 vUv;
uniform mat4 uInverseViewProjection;
uniform vec3 uLightDirection;
out vec4 fragColor;
void main() {
    // The direction this pixel looks in, from the camera's view and projection.
    vec4 near = uInverseViewProjection * vec4(vUv * 2.0 - 1.0, -1.0, 1.0);
    vec4 far = uInverseViewProjection * vec4(vUv * 2.0 - 1.0, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - near.xyz / near.w);
    float up = direction.y;
    vec3 zenith = vec3(0.24, 0.46, 0.80);
    vec3 horizon = vec3(0.76, 0.85, 0.93);
    vec3 haze = vec3(0.62, 0.66, 0.66);
    vec3 sky = up >= 0.0 ? mix(horizon, zenith, pow(clamp(up, 0.0, 1.0), 0.6)) : mix(horizon, haze, clamp(-up * 8.0, 0.0, 1.0));
    float sun = max(dot(direction, -normalize(uLightDirection)), 0.0);
    sky += vec3(1.0, 0.9, 0.7) * (pow(sun, 400.0) * 0.8 + pow(sun, 12.0) * 0.15);
    fragColor = vec4(sky, 1.0);
}
)";

namespace {

// Darkens (or tints) the screen's edges: _VignettePower is the strength (0 leaves the image
// as it is), _VignetteColor the colour the edges go to.
const char* const VIGNETTE_FRAGMENT = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uImage;
uniform float _VignettePower;
uniform vec4 _VignetteColor;
out vec4 fragColor;
void main() {
    vec4 image = texture(uImage, vUv);
    vec2 offset = vUv - 0.5;
    float edge = clamp(dot(offset, offset) * 2.0 * _VignettePower / 6.0 * 2.0, 0.0, 1.0);
    fragColor = vec4(mix(image.rgb, _VignetteColor.rgb, edge * _VignetteColor.a), 1.0);
}
)";

}  // namespace

// The match is exact and case-sensitive; callers must handle the null returned for other names.
const char* EffectFragment(std::string_view name) {
    // At power 3 the vignette's edge value is 0 in the centre, 0.5 at the middle of a side and 1
    // in the corners.
    if (name == "Vignette") return VIGNETTE_FRAGMENT;
    return nullptr;
}

}  // namespace engine::render::internal
