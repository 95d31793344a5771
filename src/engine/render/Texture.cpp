#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/logging/Console.h"
#include "core/types/Describe.h"

namespace Engine {
namespace {

Picture Chequer(int width, int height) {
    Picture picture(width, height, {40, 40, 40, 255});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if ((x / 8 + y / 8) % 2 == 0) picture.At(x, y) = {255, 0, 255, 255};
        }
    }
    return picture;
}

Bytes BytesOf(const Picture& picture) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(picture.Pixels().data());
    return {first, first + picture.Pixels().size_bytes()};
}

// Filtering premultiplied pixels leaves no dark fringe round a shape.
void Premultiply(std::span<std::uint8_t> rgba) {
    for (std::uint8_t *pixel = rgba.data(), *end = pixel + rgba.size(); pixel != end; pixel += 4) {
        if (pixel[3] == 255) continue;
        for (int channel = 0; channel < 3; ++channel) pixel[channel] = (pixel[channel] * pixel[3] + 127) / 255;
    }
}

}  // namespace

DESCRIBE(Texture) {
    type.Base<Asset>();
}

Texture::Texture(int width, int height, TextureFormat format) : _width(width), _height(height), _format(format) {
    if (width < 1 || height < 1 || width > Picture::MaxSide || height > Picture::MaxSide) {
        throw ArgumentException("A texture cannot have that size");
    }
}

Texture::Texture(const Picture& picture) : Texture(picture.Width(), picture.Height()) {
    _bytes = BytesOf(picture);
}

Shared<Texture> Texture::FromFile(ByteView file) {
    const PixelRect area = Picture::Measure(file);
    auto texture = New<Texture>(area.Width, area.Height);
    texture->_file.assign(file.begin(), file.end());
    texture->Mipmaps = true;
    return texture;
}

Shared<Texture> Texture::Placeholder() {
    return New<Texture>(Chequer(32, 32));
}

void Texture::SetPixels(PixelRect area, ByteView bytes) {
    if (area.IsEmpty()) return;
    const std::size_t rowSize = std::size_t(area.Width) * BytesPerPixel();
    if (area.Intersection({0, 0, _width, _height}) != area || bytes.size() != rowSize * area.Height) {
        throw ArgumentException("The pixels do not fit the texture");
    }
    Bytes& pixels = Pixels();
    for (int row = 0; row < area.Height; ++row) {
        std::copy_n(&bytes[row * rowSize], rowSize, &pixels[((area.Y + row) * _width + area.X) * BytesPerPixel()]);
    }
    // The file no longer holds these pixels.
    _file = Bytes();
    _changed = _changed.Union(area);
}

Picture Texture::ToPicture() const {
    Picture picture(_width, _height);
    if (_format == TextureFormat::Rgba) {
        std::memcpy(picture.Pixels().data(), Pixels().data(), Pixels().size());
    } else {
        std::ranges::transform(Pixels(), picture.Pixels().begin(),
                               [](std::uint8_t alpha) { return Color32{.A = alpha}; });
    }
    return picture;
}

void Texture::Bind() const {
    if (!_gpu) Allocate();
    glBindTexture(GL_TEXTURE_2D, _gpu.Name());
    if (!_changed.IsEmpty()) UploadChanges();
}

Bytes& Texture::Pixels() const {
    if (_bytes.empty() && !_file.empty()) {
        try {
            _bytes = BytesOf(Picture::Decode(_file));
        } catch (const std::exception& error) {
            Console::LogError("Texture " + Name() + ": " + error.what());
            _bytes = BytesOf(Chequer(_width, _height));
            _file = Bytes();
        }
    }
    _bytes.resize(std::size_t(_width) * _height * BytesPerPixel());
    return _bytes;
}

void Texture::Allocate() const {
    _gpu = Gl::Object(Gl::Object::Kind::Texture);
    glBindTexture(GL_TEXTURE_2D, _gpu.Name());
    const int levels = Mipmaps ? int(std::bit_width(unsigned(std::max(_width, _height)))) : 1;
    glTexStorage2D(GL_TEXTURE_2D, levels, _format == TextureFormat::Rgba ? GL_RGBA8 : GL_R8, _width, _height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, Mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
        glTexParameteri(GL_TEXTURE_2D, axis, Repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
    if (_format == TextureFormat::Alpha) {
        for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
            glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
        }
    }
    _changed = {0, 0, _width, _height};
}

void Texture::UploadChanges() const {
    const PixelRect changed = std::exchange(_changed, {});
    const int rowSize = _width * BytesPerPixel();
    const auto first = Pixels().begin() + changed.Y * rowSize;
    Bytes rows(first, first + changed.Height * rowSize);
    if (_format == TextureFormat::Rgba) Premultiply(rows);

    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, changed.Y, _width, changed.Height,
                    _format == TextureFormat::Rgba ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE, rows.data());
    if (Mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    // The graphics library has its own copy, and the file can give the pixels again.
    if (!_file.empty()) _bytes = Bytes();
}

}  // namespace Engine
