#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace ModelKit {

/// An sRGB picture with straight alpha and its origin at the top left.
class Picture {
public:
    explicit Picture(glm::ivec2 size, glm::vec4 fill = glm::vec4(0));

    glm::ivec2 Size() const { return _size; }
    glm::vec4 At(glm::ivec2 pixel) const { return _pixels[pixel.y * _size.x + pixel.x]; }

    /// Lays a colour over a pixel; one outside the picture is ignored.
    void Blend(glm::ivec2 pixel, glm::vec4 colour);
    void Draw(const Picture& other, glm::ivec2 corner);
    /// Writes a line of ASCII text, centred on a point of its baseline.
    void Caption(const std::string& text, glm::ivec2 centre, float height, glm::vec4 colour,
                 const std::filesystem::path& font);

    std::string EncodePng() const;

private:
    glm::ivec2 _size;
    std::vector<glm::vec4> _pixels;
};

}  // namespace ModelKit
