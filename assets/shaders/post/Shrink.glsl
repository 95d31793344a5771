// The picture at a quarter of its size; with BLOOM, only the light above the threshold, and with PLAIN_TOO the whole
// picture as well, into a second target, from the same reads. With ACROSS, the shrunk picture is blurred across as
// well, which for a target this small costs less than a pass of its own.

#include "FullScreen.glsl"

#ifdef FRAGMENT
uniform vec2 uReach;
uniform vec2 uThresholdAndKnee;
#ifdef PLAIN_TOO
layout(location = 1) out vec4 oPlain;
vec3 plain = vec3(0.0);
#endif

vec3 Tap(vec2 at) {
    vec4 texel = texture(_MainTex, at);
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

// Each filtered read takes four source pixels, so four of them cover the square that shrinks to the pixel at `at`.
vec3 Shrunk(vec2 at) {
    return (Tap(at - uReach) + Tap(at + vec2(uReach.x, -uReach.y)) + Tap(at + vec2(-uReach.x, uReach.y)) +
            Tap(at + uReach)) * 0.25;
}

#ifdef ACROSS
// The blur's bell, taps of 0.34 at 0.65 pixels either side and 0.16 at 2.4, over whole shrunk pixels: each tap falls
// between two of them and is shared out. A shrunk pixel is four reaches wide, and past the edge the last one repeats.
vec3 Across() {
    const float weights[4] = float[](0.238, 0.221, 0.096, 0.064);
    vec3 sum = Shrunk(vUV) * weights[0];
    for (int i = 1; i < 4; ++i) {
        float offset = 4.0 * float(i) * uReach.x;
        vec2 left = vec2(max(vUV.x - offset, 2.0 * uReach.x), vUV.y);
        vec2 right = vec2(min(vUV.x + offset, 1.0 - 2.0 * uReach.x), vUV.y);
        sum += (Shrunk(left) + Shrunk(right)) * weights[i];
    }
    return sum;
}
#endif

void main() {
#ifdef ACROSS
    oColor = vec4(Across(), 1.0);
#else
    oColor = vec4(Shrunk(vUV), 1.0);
#endif
#ifdef PLAIN_TOO
    oPlain = vec4(plain * 0.25, 1.0);
#endif
}
#endif
