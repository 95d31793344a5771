// The look of the world and its people. Faces are flat, so all but point lights is worked out per vertex.

#include "Common.glsl"
#include "Noise.glsl"
#include "Mesh.glsl"
#include "Lights.glsl"

varying vec4 vAlbedo;
varying vec4 vLightAndEmission;
varying vec4 vSheenAndFog;
#if defined(POINT_LIGHTS) || defined(INDICATOR)
varying vec3 vPosition;
varying vec3 vNormal;
#endif
#ifdef TEXTURED
varying vec2 vUV;
#endif
#ifdef LIGHTMAP
varying vec2 vLightmapUV;
#endif
#ifdef DISSOLVE
varying vec3 vRestPosition;
#endif

#ifdef VERTEX
uniform vec4 _EmissionColor;
uniform vec4 uLightmapScaleOffset;

#ifdef CHARACTER
uniform float _CharacterDirectionalLightMasterIntensity;
uniform float _CharacterProbeLightMasterIntensity;
uniform vec4 _CharacterDirectionalLightAColor, _CharacterDirectionalLightANormal;
uniform vec4 _CharacterDirectionalLightBColor, _CharacterDirectionalLightBNormal;
uniform vec4 _CharacterDirectionalLightCColor, _CharacterDirectionalLightCNormal;
uniform vec4 _CharacterDirectionalLightDColor, _CharacterDirectionalLightDNormal;

vec3 Directional(vec3 normal, vec4 color, vec4 towards) {
    return color.rgb * color.rgb * max(dot(normal, towards.xyz) / max(length(towards.xyz), 0.001), 0.0);
}

vec3 Light(vec3 normal, vec3 toEye) {
    vec3 own = Directional(normal, _CharacterDirectionalLightAColor, _CharacterDirectionalLightANormal) +
               Directional(normal, _CharacterDirectionalLightBColor, _CharacterDirectionalLightBNormal) +
               Directional(normal, _CharacterDirectionalLightCColor, _CharacterDirectionalLightCNormal) +
               Directional(normal, _CharacterDirectionalLightDColor, _CharacterDirectionalLightDNormal);
    // A little light from the viewer keeps a face readable whichever way the key light falls.
    vec3 scene = SceneLight(normal) + vec3(0.2, 0.18, 0.16) * max(dot(normal, toEye), 0.0);
    return scene * _CharacterProbeLightMasterIntensity + own * _CharacterDirectionalLightMasterIntensity;
}

float RimShare(vec3 normal) {
    return 0.65 + 0.35 * normal.y;
}
#else
vec3 Light(vec3 normal, vec3 toEye) {
    return SceneLight(normal);
}

// The ground is always seen at a grazing angle and would wash out.
float RimShare(vec3 normal) {
    return 0.2 * (1.0 - abs(normal.y));
}
#endif

void main() {
    vec3 position, normal;
    Place(position, normal);
    gl_Position = uViewProjection * vec4(position, 1.0);

    vec3 toEye = normalize(uEye - position);
    float edge = 1.0 - abs(dot(normal, toEye));
    vAlbedo = aColor * _Color;
    vLightAndEmission = vec4(Light(normal, toEye), aNormalAndEmission.w);
    vec3 rim = uRimColor * (edge * edge * edge * RimShare(normal)) * (0.35 + 0.65 * vAlbedo.rgb);
    vSheenAndFog = vec4(rim + _EmissionColor.rgb, FogAt(gl_Position));
#if defined(POINT_LIGHTS) || defined(INDICATOR)
    vPosition = position;
    vNormal = normal;
#endif
#ifdef TEXTURED
    vUV = aUV * _MainTex_ST.xy + _MainTex_ST.zw;
#endif
#ifdef LIGHTMAP
    vLightmapUV = aLightmapUV * uLightmapScaleOffset.xy + uLightmapScaleOffset.zw;
#endif
#ifdef DISSOLVE
    vRestPosition = aPosition;
#endif
}
#else
uniform sampler2D _MainTex;
uniform sampler2D uLightmap;
uniform float _Fade;
uniform vec4 _IndicatorColor;

#ifdef INDICATOR
// A breathing outline and a band of light that climbs the object.
float Indication() {
    float edge = 1.0 - abs(dot(vNormal, normalize(uEye - vPosition)));
#ifdef PRESSED
    return 0.45 + 0.5 * edge;
#else
    float band = max(Wave(vPosition.y * 0.35 - uTime * 0.55) * 8.0 - 7.0, 0.0);
    return edge * edge * (0.6 + 0.2 * Wave(uTime * 0.8)) + 0.25 * band + 0.05;
#endif
}
#endif

// Bends bright colours towards white instead of clipping them, so that pale surfaces keep their facets.
vec3 Softened(vec3 color) {
    vec3 excess = clamp(color - 0.75, 0.0, 0.5);
    return min(color, 1.25) - excess * excess;
}

void main() {
    vec4 albedo = vAlbedo;
#ifdef TEXTURED
    vec4 texel = texture(_MainTex, vUV);
    albedo *= vec4(texel.rgb / max(texel.a, 0.004), texel.a);
#endif

    vec3 light = vLightAndEmission.rgb;
#ifdef LIGHTMAP
    light = texture(uLightmap, vLightmapUV).rgb * 2.0;
    light *= light;
#endif
#ifdef POINT_LIGHTS
    light += PointLight(vPosition, vNormal);
#endif

    float glow = vLightAndEmission.a;
    vec3 color = mix(Softened(albedo.rgb * sqrt(max(light, 0.0)) + vSheenAndFog.rgb), albedo.rgb, glow);

#ifdef INDICATOR
    float indication = Indication();
    color = mix(color, _IndicatorColor.rgb, min(indication * 1.3, 1.0));
    glow = max(glow, indication * 0.35);
#endif
#ifdef DISSOLVE
    // The surface leaves in small tiles, each flaring like an ember just before it goes.
    vec3 tile = vRestPosition + 0.013;
    float remaining = _Fade * 1.15 - 0.6 * Hash(floor(tile * 26.0)) - 0.4 * Hash(floor(tile * 6.0));
    if (remaining <= 0.0) discard;
    float ember = max(1.0 - remaining / 0.15, 0.0);
    color = mix(color, vec3(1.0, 0.8, 0.45), ember);
    glow = max(glow, ember);
#endif

    // Lamps and windows shine through the fog.
    float fog = clamp(vSheenAndFog.a, 0.0, 1.0) * (1.0 - 0.45 * glow);
    color = mix(color, uFogColor, fog);
#ifdef TRANSPARENT
    oColor = vec4(color * albedo.a, albedo.a);
#else
    oColor = Opaque(color, glow * (1.0 - fog));
#endif
}
#endif
