// Hashes without transcendental functions, which a software renderer pays dearly for.

float Hash(vec2 p) {
    vec2 q = fract(p * vec2(0.3719, 0.6173) + vec2(0.137, 0.791));
    q += dot(q, q.yx + 27.41);
    return fract(q.x * q.y * 13.7);
}

float Hash(vec3 p) {
    return Hash(p.xy + p.z * vec2(17.3, 41.9));
}

// A smooth wave of period 1 between -1 and 1.
vec4 Wave(vec4 t) {
    vec4 f = abs(fract(t) * 2.0 - 1.0);
    return f * f * (6.0 - 4.0 * f) - 1.0;
}

float Wave(float t) {
    return Wave(vec4(t)).x;
}
