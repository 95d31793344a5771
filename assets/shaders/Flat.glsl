// Pictures, panels and glyphs.

#include "List.glsl"

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform float _EffectAmount;

void main() {
    vec4 color = vColor;
#ifdef TEXTURED
    color *= texture(_MainTex, vUVAndFog.xy, -0.45);  // the bias picks the sharper of two mipmap levels
#endif
#ifdef GREYSCALE
    color.rgb = mix(color.rgb, vec3(dot(color.rgb, vec3(0.3, 0.59, 0.11))), _EffectAmount);
#endif
#ifdef ADDITIVE
    color.a = 0.0;
#endif
    oColor = color;
}
#endif
