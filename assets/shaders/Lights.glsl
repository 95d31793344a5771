// Light adds up in linear units; a surface shows its colour times the square root of the sum.

uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uRimColor;
uniform vec3 uSunDirections[3];  // towards the light
uniform vec3 uSunColors[3];

vec3 SceneLight(vec3 normal) {
    vec3 light = mix(uAmbientGround, uAmbientSky, normal.y * 0.5 + 0.5);
    for (int i = 0; i < 3; ++i) {
        // Light wraps a little round the form, which keeps the facets of the shaded side apart.
        light += uSunColors[i] * max(dot(normal, uSunDirections[i]) * 0.85 + 0.15, 0.0);
    }
    return light;
}

#ifdef POINT_LIGHTS
// A constant, so that the loops unroll: indexing uniforms at run time is several times slower in software.
#if defined(EIGHT_POINT_LIGHTS)
#define POINT_COUNT 8
#elif defined(FOUR_POINT_LIGHTS)
#define POINT_COUNT 4
#else
#define POINT_COUNT 2
#endif
uniform vec4 uPointPlaces[POINT_COUNT];  // position, 1 / range squared
uniform vec3 uPointColors[POINT_COUNT];

vec3 PointLight(vec3 position, vec3 normal) {
    vec3 light = vec3(0.0);
    for (int i = 0; i < POINT_COUNT; ++i) {
        vec3 toLight = uPointPlaces[i].xyz - position;
        float distance2 = dot(toLight, toLight) + 0.01;
        float reach = max(1.0 - distance2 * uPointPlaces[i].w, 0.0);
        float facing = max(dot(normal, toLight) * inversesqrt(distance2) * 0.85 + 0.15, 0.0);
        light += uPointColors[i] * (reach * reach * facing);
    }
    return light;
}
#endif
