// One triangle over the whole target. An image effect finds the picture so far in _MainTex.

uniform sampler2D _MainTex;
uniform vec4 uSourceSize;  // 1 / width, 1 / height, width, height

#ifdef VERTEX
out vec2 vUV;

void main() {
    vUV = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0;
    gl_Position = vec4(vUV * 2.0 - 1.0, 0.0, 1.0);
}
#else
in vec2 vUV;
layout(location = 0) out vec4 oColor;

// The source's pixel under this one: cheaper than a filtered sample.
vec4 SourcePixel() {
    return texelFetch(_MainTex, ivec2(vUV * uSourceSize.zw), 0);
}
#endif
