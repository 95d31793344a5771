// The only full-size pass of the post-processing: every effect that is switched on, in one go.

#include "FullScreen.glsl"
#include "Noise.glsl"

#ifdef FRAGMENT
#include "post/SmoothEdges.glsl"

uniform highp sampler2D uDepth;
uniform sampler2D uBlurred, uBloom, uLookup;
uniform vec2 uFocus;         // signed blur = depth * x + y, sharp up to 0.15
uniform vec3 uLookupReach;   // red and green to texture coordinates: scale, offset; then the share of a partial grade
uniform vec2 uVignette;      // the squared distance from the middle to the shade's ramp: scale, offset
uniform vec3 uGrain;         // strength, 1 / size, seed

// The table has a square for each of the 256 steps of blue, sixteen to a row: red to the right, green upwards.
vec3 Graded(vec3 color) {
    color = clamp(color, 0.0, 1.0);
    float square = floor(color.b * 255.0 + 0.5), row = floor(square * (1.0 / 16.0));
    vec2 corner = vec2(square - 16.0 * row, row) * (1.0 / 16.0);
    return texture(uLookup, corner + color.rg * uLookupReach.x + uLookupReach.y).rgb;
}

void main() {
#ifdef SMOOTH_EDGES
    vec3 color = SmoothedPixel();
#else
    vec3 color = SourcePixel().rgb;
#endif
#ifdef DEPTH_OF_FIELD
    float blur = abs(texture(uDepth, vUV).r * uFocus.x + uFocus.y);
    color = mix(color, texture(uBlurred, vUV).rgb, smoothstep(0.15, 1.0, blur));
#endif
#ifdef BLOOM
    color += texture(uBloom, vUV).rgb * (1.0 - 0.75 * max(color.r, max(color.g, color.b)));
#endif
#ifdef VIGNETTE
    vec2 fromMiddle = vUV - 0.5;
    float shade = clamp(dot(fromMiddle, fromMiddle) * uVignette.x + uVignette.y, 0.0, 1.0);
    color *= 1.0 - shade * shade * (3.0 - 2.0 * shade);
#endif
#ifdef PARTIAL_GRADING
    color = mix(color, Graded(color), uLookupReach.z);
#elif defined(COLOR_GRADING)
    color = Graded(color);
#endif
#ifdef GRAIN
    float noise = Hash(floor(gl_FragCoord.xy * uGrain.y) + uGrain.z);
#ifdef COLORED_GRAIN
    vec3 grain = fract(noise * vec3(1.0, 17.0, 59.0)) - 0.5;
#else
    float grain = noise - 0.5;
#endif
    color += grain * uGrain.x * (0.25 + color) * (1.0 - 0.6 * color);
#endif
    oColor = vec4(color, 1.0);
}
#endif
