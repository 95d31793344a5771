// Still water: its vertex colour seen from above, the sky at a glancing angle, and lamps drawn out into streaks.

#include "Common.glsl"
#include "Noise.glsl"
#include "Mesh.glsl"
#include "Lights.glsl"

varying vec3 vColor;
varying vec4 vPositionAndFog;

#ifdef VERTEX
void main() {
    vec3 position, normal;
    Place(position, normal);
    gl_Position = uViewProjection * vec4(position, 1.0);
    vColor = aColor.rgb * _Color.rgb * sqrt(SceneLight(normal));
    vPositionAndFog = vec4(position, FogAt(gl_Position));
}
#else
uniform vec4 _ReflectionColor;
uniform vec4 _GlintColor;
uniform vec4 _SunColor, _SunDirection;
uniform float _RippleScale;
// A current that carries the ripples along: the offset of a texture that the water does not have.
uniform vec4 _Ripples_ST;

void main() {
    vec2 p = (vPositionAndFog.xz + _Ripples_ST.zw) * _RippleScale;
    vec4 swell = Wave(p.x * vec4(0.13, -0.21, 0.31, 0.07) + p.y * vec4(0.23, 0.17, -0.11, 0.37) + uTime * 0.09);
    vec4 ripples = Wave(p.x * vec4(0.11, -0.17, 0.53, -0.37) + p.y * vec4(0.83, 1.31, 0.41, 1.9) + swell * 0.3 +
                        uTime * vec4(0.21, -0.17, 0.13, 0.29));
    vec3 toEye = uEye - vPositionAndFog.xyz;
    float away = length(toEye);
    toEye /= away;
    float ripple = dot(ripples, vec4(0.34, 0.28, 0.2, 0.18)) / (1.0 + away * 0.03);

    float glancing = clamp(1.0 - toEye.y + ripple * 0.14, 0.0, 1.0);
    glancing *= glancing;
    vec3 color = mix(vColor, _ReflectionColor.rgb, glancing * glancing * 0.5);
    float glint = smoothstep(0.5, 0.62, ripple) * glancing * 0.4;
    color += _GlintColor.rgb * glint;

    // The path that a low sun lays towards the viewer, broken up by the ripples.
    vec2 offPath = toEye.xz + _SunDirection.xz;
    color += _SunColor.rgb * (smoothstep(-0.25, 0.3, ripple) * 0.75 + 0.25) / (1.0 + dot(offPath, offPath) * 45.0);

#ifdef POINT_LIGHTS
    vec3 mirrored = normalize(vec3(-toEye.x, toEye.y + ripple * 0.22, -toEye.z));
    for (int i = 0; i < POINT_COUNT; ++i) {
        vec3 miss = normalize(uPointPlaces[i].xyz - vPositionAndFog.xyz) - mirrored;
        float streak = max(1.0 - dot(miss * miss, vec3(500.0, 60.0, 60.0)), 0.0);
        color += min(uPointColors[i], 1.5) * (streak * streak * 0.4);
    }
#endif
    float fog = clamp(vPositionAndFog.w, 0.0, 1.0);
    oColor = Opaque(mix(color, uFogColor, fog), glint * (1.0 - fog));
}
#endif
