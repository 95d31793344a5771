// A dusk sky: three bands of colour, the sun's afterglow, streaks of cloud and the first stars.

#include "Common.glsl"
#include "Noise.glsl"

varying vec3 vDirection;

#ifdef VERTEX
uniform mat4 uClipToDirection;

void main() {
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 4.0 - 1.0;
    gl_Position = vec4(corner, 1.0, 1.0);
    vDirection = (uClipToDirection * vec4(corner, 0.0, 1.0)).xyz;
}
#else
uniform vec4 _ZenithColor, _MiddleColor, _HorizonColor, _GroundColor, _SunColor, _SunDirection;
uniform float _Clouds, _Stars;

float Clouds(vec3 view) {
    vec2 p = view.xz / (abs(view.y) + 0.22);
    vec4 bend = Wave(p.x * vec4(0.23, 0.41, -0.13, 0.67) + p.y * vec4(0.11, -0.19, 0.29, 0.2) + uTime * 0.004);
    vec4 bands = Wave(view.y * vec4(5.3, 8.9, 14.7, 23.0) + bend * 0.3 + p.x * vec4(0.05, -0.09, 0.13, -0.07));
    float height = smoothstep(0.02, 0.1, view.y) * (1.0 - smoothstep(0.2, 0.55, view.y));
    return smoothstep(0.1, 0.6, dot(bands, vec4(0.4, 0.28, 0.2, 0.12))) * height;
}

float Stars(vec3 view) {
    vec2 p = view.xz / (1.0 + abs(view.y)) * 110.0;
    float pick = Hash(floor(p));
    vec2 offset = fract(p) - 0.25 - 0.5 * fract(pick * vec2(317.0, 733.0));
    return max(1.0 - dot(offset, offset) * 70.0, 0.0) * max(pick * 25.0 - 24.0, 0.0) * smoothstep(0.12, 0.45, view.y);
}

void main() {
    vec3 view = normalize(vDirection);
    float low = 1.0 - clamp(view.y * 3.4, 0.0, 1.0);
    vec3 color = mix(mix(_MiddleColor.rgb, _ZenithColor.rgb, smoothstep(0.1, 0.65, view.y)), _HorizonColor.rgb, low * low);

    vec3 fromSun = (view - normalize(_SunDirection.xyz)) * vec3(1.0, 2.4, 1.0);
    float afterglow = 1.0 / (1.0 + dot(fromSun, fromSun) * 9.0);
    color = mix(color, _SunColor.rgb, afterglow * 0.8 * _SunColor.a);

    float cloud = Clouds(view) * _Clouds;
    color = mix(color, mix(_HorizonColor.rgb * 0.8, _SunColor.rgb, afterglow), cloud * 0.55);
    color += Stars(view) * _Stars * (1.0 - cloud);
    color = mix(color, _GroundColor.rgb, smoothstep(0.0, 0.12, -view.y));

    // Far things fade into the fog, so the sky meets them in the same colour.
    float haze = max(1.0 - abs(view.y) * 14.0, 0.0);
    color = mix(color, uFogColor, uFogRamp.x > 0.0 ? haze * haze : 0.0);
    oColor = vec4(color + (Hash(gl_FragCoord.xy) - 0.5) / 160.0, 1.0);
}
#endif
