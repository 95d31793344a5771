// A mesh in its own colours: signs, beams of light, markers.

#include "Common.glsl"
#include "Mesh.glsl"

varying vec4 vColor;
varying vec3 vUVAndFog;

#ifdef VERTEX
void main() {
    vec3 position, normal;
    Place(position, normal);
    gl_Position = uViewProjection * vec4(position, 1.0);
    vColor = aColor * _Color;
    vUVAndFog = vec3(aUV * _MainTex_ST.xy + _MainTex_ST.zw, FogAt(gl_Position));
}
#else
uniform sampler2D _MainTex;
uniform float _Glow;

void main() {
    vec4 color = vec4(vColor.rgb * vColor.a, vColor.a);
#ifdef TEXTURED
    color *= texture(_MainTex, vUVAndFog.xy);
#endif
    float fog = clamp(vUVAndFog.z, 0.0, 1.0);
#if defined(ADDITIVE)
    oColor = vec4(color.rgb * (1.0 - fog), 0.0);
#elif defined(TRANSPARENT)
    oColor = vec4(mix(color.rgb, uFogColor * color.a, fog), color.a);
#else
    oColor = Opaque(mix(color.rgb, uFogColor, fog), _Glow * (1.0 - fog));
#endif
}
#endif
