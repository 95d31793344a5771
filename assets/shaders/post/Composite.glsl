// The only full-size pass of the post-processing: every effect that is switched on, in one go.

#include "FullScreen.glsl"
#include "Noise.glsl"

#ifdef FRAGMENT
#include "post/SmoothEdges.glsl"

uniform highp sampler2D uDepth;
uniform sampler2D uBlurred, uBloom, uLookup;
uniform vec2 uFocus;  // signed blur = depth * x + y, sharp up to 0.15
uniform vec2 uLookupSizeAndShare;
uniform vec2 uVignette;  // intensity, smoothness
uniform vec4 uGrain;     // intensity, 1 / size, coloured, seed

// The table has a square for each of the 256 steps of blue, sixteen to a row: red to the right, green upwards.
vec3 Graded(vec3 color) {
    float size = uLookupSizeAndShare.x;
    vec3 cell = clamp(color, 0.0, 1.0) * vec3(size - 1.0, size - 1.0, 255.0);
    float square = floor(cell.b + 0.5);
    vec2 corner = vec2(square - 16.0 * floor(square / 16.0), floor(square / 16.0)) * size;
    return texture(uLookup, (corner + cell.rg + 0.5) / (16.0 * size)).rgb;
}

void main() {
#ifdef SMOOTH_EDGES
    vec3 color = SmoothedPixel();
#else
    vec3 color = SourcePixel().rgb;
#endif
#ifdef DEPTH_OF_FIELD
    float blur = abs(texelFetch(uDepth, ivec2(vUV * uSourceSize.zw), 0).r * uFocus.x + uFocus.y);
    color = mix(color, texture(uBlurred, vUV).rgb, smoothstep(0.15, 1.0, blur));
#endif
#ifdef BLOOM
    color += texture(uBloom, vUV).rgb * (1.0 - 0.75 * max(color.r, max(color.g, color.b)));
#endif
#ifdef VIGNETTE
    vec2 fromMiddle = (vUV - 0.5) * uVignette.x * 3.0;
    float shade = smoothstep(0.5 - 0.5 * uVignette.y, 0.55 + 0.9 * uVignette.y, dot(fromMiddle, fromMiddle));
    color *= 1.0 - shade;
#endif
#ifdef COLOR_GRADING
    color = mix(color, Graded(color), uLookupSizeAndShare.y);
#endif
#ifdef GRAIN
    float noise = Hash(floor(gl_FragCoord.xy * uGrain.y) + uGrain.w);
    vec3 grain = mix(vec3(noise), fract(noise * vec3(1.0, 17.0, 59.0)), uGrain.z) - 0.5;
    color += grain * uGrain.x * 0.3 * (0.25 + color) * (1.0 - 0.6 * color);
#endif
    oColor = vec4(color, 1.0);
}
#endif
