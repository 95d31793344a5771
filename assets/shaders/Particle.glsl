// A textured quad, or without a texture a disc: soft or hard by _Hardness, hollow by _Ring.

#include "List.glsl"

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform float _Hardness;
uniform float _Ring;

void main() {
#ifdef TEXTURED
    vec4 color = vColor * texture(_MainTex, vUVAndFog.xy);
#else
    float radius = length(vUVAndFog.xy * 2.0 - 1.0);
    float middle = _Ring > 0.0 ? 0.5 + 0.5 * _Ring : 0.0;
    float inside = 1.0 - abs(radius - middle) / (1.0 - middle);
    vec4 color = vColor * smoothstep(0.0, 1.0 - 0.95 * _Hardness, inside);
#endif
    color *= 1.0 - clamp(vUVAndFog.z, 0.0, 1.0);
#ifdef ADDITIVE
    color.a = 0.0;
#endif
    oColor = color;
}
#endif
