// Scenery whose light was worked out by the asset build. _MainTex holds it at half strength.

#include "Common.glsl"
#include "Mesh.glsl"

varying vec3 vAlbedo;
varying vec4 vUVGlowAndFog;

#ifdef VERTEX
void main() {
    vec3 position, normal;
    Place(position, normal);
    gl_Position = uViewProjection * vec4(position, 1.0);
    vAlbedo = aColor.rgb * _Color.rgb * 2.0;
    vUVGlowAndFog = vec4(aUV, aNormalAndEmission.w, FogAt(gl_Position));
}
#else
uniform sampler2D _MainTex;

void main() {
    vec3 color = vAlbedo * textureLod(_MainTex, vUVGlowAndFog.xy, 0.0).rgb;
    float glow = vUVGlowAndFog.z;
    // As in Lit.glsl: bright colours bend towards white, and what glows shines through the fog.
    vec3 excess = clamp(color - 0.75, 0.0, 0.5) * (1.0 - glow);
    color = min(color, 1.25) - excess * excess;
    float fog = clamp(vUVGlowAndFog.w, 0.0, 1.0) * (1.0 - 0.45 * glow);
    oColor = Opaque(mix(color, uFogColor, fog), glow * (1.0 - fog));
}
#endif
