#include "render/gl/GlShaders.h"

namespace platform::glsl {

#ifdef __EMSCRIPTEN__
const char* const k_Prelude = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
const char* const k_Prelude = "#version 330 core\n";
#endif

// Meshes: instanced by object-to-world matrix. Normals go through the matrix itself (exact for
// uniform scale and for the axis-aligned faces of stretched boxes; cheap on a software rasteriser).
// The curved world drops each vertex along the camera's up axis by curve * (distance ahead)^2;
// lighting is one directional light plus ambient; fog is linear in the distance from the camera;
// blinking brightens toward white. All of it is worked out per vertex and the pixels only take the
// blend: the meshes are small and flat-shaded, so it looks the same, and on a software rasteriser
// the pixels are where the time goes.
const char* const k_WorldVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in mat4 aModel;
uniform mat4 uWorldToCamera;
uniform mat4 uProjection;
uniform float uCurve;
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float uBlink;
out vec4 vColor;
void main() {
    vec4 view = uWorldToCamera * (aModel * vec4(aPosition, 1.0));
    view.y -= uCurve * view.z * view.z;
    vec4 color = uColor * aColor;
    if (uLit != 0) {
        float diffuse = max(dot(normalize(mat3(aModel) * aNormal), -uLightDirection), 0.0);
        color.rgb *= uAmbient + uLightColor * diffuse;
    }
    color.rgb = mix(color.rgb, vec3(1.0), clamp(uBlink, 0.0, 1.0) * 0.75);
    if (uFog != 0) {
        float clear = clamp((uFogRange.y - length(view.xyz)) / max(uFogRange.y - uFogRange.x, 0.0001), 0.0, 1.0);
        color.rgb = mix(uFogColor, color.rgb, clear);
    }
    vColor = color;
    gl_Position = uProjection * view;
}
)";

const char* const k_WorldFragment = R"(in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

const char* const k_ParticleVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uWorldToCamera;
uniform mat4 uProjection;
uniform float uCurve;
out vec4 vColor;
out float vDistance;
void main() {
    vec4 view = uWorldToCamera * vec4(aPosition, 1.0);
    view.y -= uCurve * view.z * view.z;
    vColor = aColor;
    vDistance = length(view.xyz);
    gl_Position = uProjection * view;
}
)";

const char* const k_ParticleFragment = R"(in vec4 vColor;
in float vDistance;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec4 color = vColor;
    if (uFog != 0) {
        float clear = clamp((uFogRange.y - vDistance) / max(uFogRange.y - uFogRange.x, 0.0001), 0.0, 1.0);
        color.rgb = mix(uFogColor, color.rgb, clear);
    }
    fragColor = color;
}
)";

// The overlay: pixels from the bottom-left corner, a texture times the vertex colour.
const char* const k_OverlayVertex = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const k_OverlayFragment = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// Quads of one colour: most of the UI's pixels, and sampling a texture is much of what a pixel costs
// a software rasteriser.
const char* const k_OverlayPlainFragment = R"(in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

} // namespace platform::glsl
