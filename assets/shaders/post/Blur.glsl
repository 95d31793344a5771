// One direction of a bell-shaped blur; with ADD, mixed with a second picture into the finished glow: coloured and
// brought below 1, which is cheaper done here at a quarter of the size than in the full-size pass. With BOTH, a
// second picture of the same size is blurred by a step of its own into a second target in the same pass.

#include "FullScreen.glsl"

#ifdef FRAGMENT
uniform vec2 uStep;
uniform sampler2D uAdded;
uniform vec3 uBloomColor;
#ifdef BOTH
uniform sampler2D uSecond;
uniform vec2 uSecondStep;
layout(location = 1) out vec4 oSecond;
#endif

vec3 Pair(sampler2D picture, vec2 step, float distance) {
    vec2 offset = step * uSourceSize.xy * distance;
    return texture(picture, vUV + offset).rgb + texture(picture, vUV - offset).rgb;
}

vec3 Blurred(sampler2D picture, vec2 step) {
    return Pair(picture, step, 0.65) * 0.34 + Pair(picture, step, 2.4) * 0.16;
}

void main() {
    vec3 color = Blurred(_MainTex, uStep);
#ifdef ADD
    color = min(color * 0.45 + texture(uAdded, vUV).rgb * 0.8, 1.0) * uBloomColor;
    color /= 1.0 + color;
#endif
    oColor = vec4(color, 1.0);
#ifdef BOTH
    oSecond = vec4(Blurred(uSecond, uSecondStep), 1.0);
#endif
}
#endif
