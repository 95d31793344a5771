// The vertex stage of a draw list.

#include "Common.glsl"

varying vec4 vColor;
varying vec3 vUVAndFog;

#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;

uniform mat4 uModel;
uniform vec4 _Color;
uniform vec4 _MainTex_ST;

void main() {
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
    vec4 color = aColor * _Color;
    vColor = vec4(color.rgb * color.a, color.a);
    vUVAndFog = vec3(aUV * _MainTex_ST.xy + _MainTex_ST.zw, FogAt(gl_Position));
}
#endif
