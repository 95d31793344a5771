// What every shader drawn by a camera shares. Colours are display values; outputs are premultiplied by alpha.

#ifdef VERTEX
#define varying out
#else
#define varying in
out vec4 oColor;
#endif

uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform float uTime;
uniform vec3 uFogColor;
uniform vec2 uFogRamp;  // fog = distance * x + y
uniform float uGlowInAlpha;

// Unclamped, so that it interpolates correctly across a large face.
float FogAt(vec4 clipPosition) {
    return clipPosition.w * uFogRamp.x + uFogRamp.y;
}

// An opaque surface tells the bloom how much it glows through its alpha, unless alpha is needed for coverage.
vec4 Opaque(vec3 color, float glow) {
    return vec4(color, 1.0 - glow * uGlowInAlpha);
}
