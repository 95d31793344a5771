// Darkens the picture but for a pool of light round one point.

#include "FullScreen.glsl"

#ifdef FRAGMENT
uniform float _SCRIMOPACITY, _SCREENPOSNORMALIZEDX, _SCREENPOSNORMALIZEDY, _SCREENPOSINFRONT;
uniform vec4 _Color;
uniform float _Radius;

void main() {
    vec2 offset = vUV - vec2(_SCREENPOSNORMALIZEDX, _SCREENPOSNORMALIZEDY);
    offset.x *= uSourceSize.z * uSourceSize.y * 1.2;
    float pool = (1.0 - smoothstep(0.6, 1.25, length(offset) / _Radius)) * step(0.5, _SCREENPOSINFRONT);
    oColor = vec4(mix(SourcePixel().rgb, _Color.rgb, _Color.a * _SCRIMOPACITY * (1.0 - pool)), 1.0);
}
#endif
