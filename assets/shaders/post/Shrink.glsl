// The picture at a quarter of its size; with BLOOM, only the light above the threshold, and with PLAIN_TOO the whole
// picture as well, into a second target, from the same reads.

#include "FullScreen.glsl"

#ifdef FRAGMENT
uniform vec2 uReach;
uniform vec2 uThresholdAndKnee;
#ifdef PLAIN_TOO
layout(location = 1) out vec4 oPlain;
vec3 plain = vec3(0.0);
#endif

vec3 Tap(float x, float y) {
    vec4 texel = texture(_MainTex, vUV + vec2(x, y) * uReach);
#ifdef PLAIN_TOO
    plain += texel.rgb;
#endif
#ifdef BLOOM
    vec3 light = texel.rgb * texel.rgb * (4.0 - 3.0 * texel.a);  // a glowing surface is up to four times as bright
    float brightness = max(light.r, max(light.g, light.b));
    float excess = brightness - uThresholdAndKnee.x;
    float knee = uThresholdAndKnee.y;
    float soft = clamp(excess + knee, 0.0, 2.0 * knee);
    return light * (max(excess, soft * soft / (4.0 * knee + 0.0001)) / (brightness + 0.0001) / 3.0);
#else
    return texel.rgb;
#endif
}

void main() {
    oColor = vec4((Tap(-1.0, -1.0) + Tap(1.0, -1.0) + Tap(-1.0, 1.0) + Tap(1.0, 1.0)) * 0.25, 1.0);
#ifdef PLAIN_TOO
    oPlain = vec4(plain * 0.25, 1.0);
#endif
}
#endif
