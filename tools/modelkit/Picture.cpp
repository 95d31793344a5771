/*
 * Holds a picture as floating-point colours, row by row, and turns it into a PNG. Draw and Caption
 * put down their pixels through Blend, which clips at the edges, so both may overhang the picture.
 * Colours are rounded to bytes only in EncodePng.
 */
#include "modelkit/Picture.h"

#include <stb/stb_image_write.h>
#include <stb/stb_truetype.h>

#include <fstream>
#include <glm/common.hpp>
#include <glm/gtc/type_precision.hpp>

namespace ModelKit {

Picture::Picture(glm::ivec2 size, glm::vec4 fill) : _size(size), _pixels(size.x * size.y, fill) {}

void Picture::Blend(glm::ivec2 pixel, glm::vec4 colour) {
    if (pixel.x < 0 || pixel.y < 0 || pixel.x >= _size.x || pixel.y >= _size.y || colour.a <= 0) return;
    glm::vec4& below = _pixels[pixel.y * _size.x + pixel.x];
    // Half-opaque over half-opaque gives 0.5 + 0.5 * 0.5 = 0.75, of which the new colour has a
    // share of 0.5 / 0.75 = 2/3. The early return keeps alpha above zero for the division.
    const float alpha = colour.a + below.a * (1 - colour.a);
    below = glm::vec4(glm::mix(glm::vec3(below), glm::vec3(colour), colour.a / alpha), alpha);
}

void Picture::Draw(const Picture& other, glm::ivec2 corner) {
    for (int y = 0; y < other._size.y; ++y) {
        for (int x = 0; x < other._size.x; ++x) Blend(corner + glm::ivec2(x, y), other.At({x, y}));
    }
}

void Picture::Caption(const std::string& text, glm::ivec2 centre, float height, glm::vec4 colour,
                      const std::filesystem::path& font) {
    std::ifstream stream(font, std::ios::binary);
    // A file that cannot be opened leaves this empty and ends in the same exception as a bad font.
    // The buffer must outlive `face`, which points into it.
    const std::vector<unsigned char> bytes(std::istreambuf_iterator<char>(stream), {});
    stbtt_fontinfo face;
    if (bytes.empty() || !stbtt_InitFont(&face, bytes.data(), 0)) {
        throw std::runtime_error(font.string() + ": not a font");
    }
    const float scale = stbtt_ScaleForMappingEmToPixels(&face, height);
    const auto advance = [&](char letter) {
        int units = 0;
        stbtt_GetCodepointHMetrics(&face, letter, &units, nullptr);
        // Rounds to whole pixels and adds one for spacing: 10.2 becomes 11. Whole steps make the
        // measured width agree with the pen's path below.
        return static_cast<int>(units * scale + 1.5f);
    };
    int width = 0;
    for (char letter : text) width += advance(letter);
    glm::ivec2 pen(centre.x - width / 2, centre.y);
    for (char letter : text) {
        glm::ivec2 size, offset;
        unsigned char* ink =
            stbtt_GetCodepointBitmap(&face, scale, scale, letter, &size.x, &size.y, &offset.x, &offset.y);
        // A space has a bitmap of size 0 and only moves the pen.
        for (int i = 0; i < size.x * size.y; ++i) {
            // The offset runs from the pen on the baseline to the bitmap's top left corner; the
            // ink, 0 to 255, scales the colour's alpha.
            Blend(pen + offset + glm::ivec2(i % size.x, i / size.x), colour * glm::vec4(1, 1, 1, ink[i] / 255.f));
        }
        stbtt_FreeBitmap(ink, nullptr);
        pen.x += advance(letter);
    }
}

std::string Picture::EncodePng() const {
    std::vector<glm::u8vec4> bytes;
    bytes.reserve(_pixels.size());
    // Adding a half before the cut to a byte rounds to the nearest: 0.5 becomes 128.
    for (const glm::vec4& pixel : _pixels) bytes.emplace_back(glm::clamp(pixel, 0.f, 1.f) * 255.f + 0.5f);
    std::string png;
    // The encoder hands its bytes to this callback, with `png` passed through as the target.
    const auto append = [](void* target, void* data, int size) {
        static_cast<std::string*>(target)->append(static_cast<const char*>(data), size);
    };
    stbi_write_png_to_func(append, &png, _size.x, _size.y, 4, bytes.data(), 0);
    return png;
}

}  // namespace ModelKit
