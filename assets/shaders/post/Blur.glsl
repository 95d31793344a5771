// One direction of a bell-shaped blur; with ADD, mixed with a second picture into the finished glow: coloured and
// brought below 1, which is cheaper done here at a quarter of the size than in the full-size pass.

#include "FullScreen.glsl"

#ifdef FRAGMENT
uniform vec2 uStep;
uniform sampler2D uAdded;
uniform vec3 uBloomColor;

vec3 Pair(float distance) {
    vec2 offset = uStep * uSourceSize.xy * distance;
    return texture(_MainTex, vUV + offset).rgb + texture(_MainTex, vUV - offset).rgb;
}

void main() {
    vec3 color = Pair(0.65) * 0.34 + Pair(2.4) * 0.16;
#ifdef ADD
    color = min(color * 0.45 + texture(uAdded, vUV).rgb * 0.8, 1.0) * uBloomColor;
    color /= 1.0 + color;
#endif
    oColor = vec4(color, 1.0);
}
#endif
