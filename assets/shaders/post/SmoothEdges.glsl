// The source's pixel, blurred along whatever edge runs through it: anti-aliasing without multisampling.

float Brightness(vec3 color) {
    return dot(color, vec3(0.3, 0.55, 0.15));
}

float BrightnessAt(ivec2 pixel) {
    return Brightness(texelFetch(_MainTex, pixel, 0).rgb);
}

vec3 SmoothedPixel() {
    ivec2 pixel = ivec2(vUV * uSourceSize.zw);
    ivec2 low = max(pixel - 1, 0), high = min(pixel + 1, ivec2(uSourceSize.zw) - 1);
    vec3 color = texelFetch(_MainTex, pixel, 0).rgb;
    vec4 corners = vec4(BrightnessAt(low), BrightnessAt(ivec2(high.x, low.y)), BrightnessAt(ivec2(low.x, high.y)),
                        BrightnessAt(high));

    // The nearer an edge lies to an axis, the longer its steps and the farther the blur reaches. It reaches one way
    // only: a second read would cost as much again on a software renderer, for a difference hard to see. With the
    // filtered read, a pixel depends on none that is more than two away (EffectChain::Reach).
    vec2 along = vec2(dot(corners, vec4(1.0, 1.0, -1.0, -1.0)), dot(corners, vec4(-1.0, 1.0, -1.0, 1.0)));
    float contrast = max(abs(along.x), abs(along.y));
    along = clamp(along / (min(abs(along.x), abs(along.y)) + contrast * 0.2 + 0.004), -5.0, 5.0) * 0.36 * uSourceSize.xy;
    vec3 blurred = (color + texture(_MainTex, vUV + along).rgb) * 0.5;

    // A blur that has run into something else brings a brightness that is not found round here.
    vec2 least = min(corners.xy, corners.zw), most = max(corners.xy, corners.zw);
    float own = Brightness(color), result = Brightness(blurred);
    bool strays = result < min(own, min(least.x, least.y)) || result > max(own, max(most.x, most.y));
    return mix(color, blurred, strays ? 0.0 : min(contrast * 20.0, 1.0));
}
