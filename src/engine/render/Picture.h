#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "core/io/Bytes.h"
#include "engine/scene/Maths.h"

namespace Engine {

struct Color32 {
    std::uint8_t R = 255, G = 255, B = 255, A = 255;

    static Color32 From(Color color) {
        const auto byte = [](float channel) { return std::uint8_t(std::lround(Clamp01(channel) * 255)); };
        return {byte(color.R), byte(color.G), byte(color.B), byte(color.A)};
    }
    constexpr Color ToColor() const { return Color{float(R), float(G), float(B), float(A)} * (1.f / 255); }

    bool operator==(const Color32&) const = default;
};

/// Whole pixels, from the bottom left corner.
struct PixelRect {
    int X = 0, Y = 0, Width = 0, Height = 0;

    bool IsEmpty() const { return Width <= 0 || Height <= 0; }
    PixelRect Intersection(const PixelRect& other) const;
    /// The smallest rectangle round both; an empty one adds nothing.
    PixelRect Union(const PixelRect& other) const;

    bool operator==(const PixelRect&) const = default;
};

/// Pixels in memory: straight alpha, rows counted from the bottom.
class Picture {
public:
    /// No picture is wider or higher, so that a small hostile file cannot ask for gigabytes.
    static constexpr int MaxSide = 8192;

    Picture() = default;
    Picture(int width, int height, Color32 fill = {0, 0, 0, 0});

    /// From a PNG or JPEG file's bytes. Throws when they are neither, or damaged.
    static Picture Decode(ByteView file);
    /// Reads only the header. Throws likewise.
    static PixelRect Measure(ByteView file);
    Bytes EncodePng() const;
    Bytes EncodeJpeg(int quality = 90) const;
    /// Creates the folder if need be.
    void SavePng(const std::filesystem::path& path) const;

    int Width() const { return _width; }
    int Height() const { return _height; }
    PixelRect Area() const { return {0, 0, _width, _height}; }
    std::span<Color32> Pixels() { return _pixels; }
    std::span<const Color32> Pixels() const { return _pixels; }
    /// Throws outside the picture.
    Color32& At(int x, int y) { return _pixels[IndexOf(x, y)]; }
    Color32 At(int x, int y) const { return _pixels[IndexOf(x, y)]; }

    /// Copies a block of the source so that its corner lands on (x, y). What falls outside either picture is left out.
    void CopyFrom(const Picture& source, PixelRect block, int x, int y);

private:
    std::size_t IndexOf(int x, int y) const;
    Picture UpsideDown() const;

    int _width = 0, _height = 0;
    std::vector<Color32> _pixels;
};

/// Reads a PNG or JPEG file's pixels a row at a time, from the top, as straight RGBA. A plain PNG is decoded row by
/// row, so that whoever only passes its rows on never holds a large picture whole.
class PictureReader {
public:
    /// Throws as `Picture::Decode` does.
    explicit PictureReader(ByteView file);
    ~PictureReader();
    PictureReader(const PictureReader&) = delete;
    PictureReader& operator=(const PictureReader&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    /// The next row down, valid until the next call. Throws when the file turns out to be damaged, or has no more rows.
    std::span<const std::uint8_t> NextRow();

private:
    struct Png;

    int _width = 0, _height = 0, _row = 0;
    std::unique_ptr<Png> _png;
    /// The whole picture, when it cannot be read row by row.
    std::unique_ptr<std::uint8_t, void (*)(void*)> _decoded;
};

}  // namespace Engine
