// The vertex of a mesh and its place in the world.

#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aNormalAndEmission;
layout(location = 4) in vec2 aLightmapUV;
layout(location = 5) in vec4 aJoints;
layout(location = 6) in vec4 aWeights;

uniform vec4 _Color;
uniform vec4 _MainTex_ST;

#ifdef SKINNED
uniform vec4 uJoints[3 * 64];  // three rows each

mat3x4 Joint(float index) {
    int row = 3 * int(index);
    return mat3x4(uJoints[row], uJoints[row + 1], uJoints[row + 2]);
}

void Place(out vec3 position, out vec3 normal) {
    mat3x4 rows = Joint(aJoints.x) * aWeights.x + Joint(aJoints.y) * aWeights.y + Joint(aJoints.z) * aWeights.z +
                  Joint(aJoints.w) * aWeights.w;
    position = vec4(aPosition, 1.0) * rows;
    normal = normalize(vec4(aNormalAndEmission.xyz, 0.0) * rows);
}
#else
uniform mat4 uModel;
uniform mat4 uNormalMatrix;

void Place(out vec3 position, out vec3 normal) {
    position = (uModel * vec4(aPosition, 1.0)).xyz;
    normal = normalize(mat3(uNormalMatrix) * aNormalAndEmission.xyz);
}
#endif
#endif
