/*
 * Decodes PNG and JPEG files into pixels, copies blocks between pictures and encodes them again.
 * Decoding begins with Measure, which checks the kind and size before memory for pixels is taken;
 * PictureReader then gives rows from the top, through libpng where it can and stb_image otherwise.
 * Pictures count rows from the bottom, so Decode fills them from the last row down and the
 * encoders turn them over first.
 */
#include "engine/render/Picture.h"

#include <png.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#include "core/Errors.h"
#include "core/io/Files.h"
#include "core/text/Format.h"

namespace Engine {
namespace {

// The least size keeps the comparisons inside the data, and the greatest lets the length be passed
// to stb_image as an int.
bool IsPngOrJpeg(ByteView file) {
    return file.size() >= 8 && file.size() <= std::size_t(std::numeric_limits<int>::max()) &&
           (std::memcmp(file.data(), "\x89PNG", 4) == 0 || std::memcmp(file.data(), "\xFF\xD8", 2) == 0);
}

// Zero is allowed. At the limit, 8192 x 8192 pixels of four bytes take 256 MiB.
void CheckSize(int width, int height) {
    if (width < 0 || height < 0 || width > Picture::MaxSide || height > Picture::MaxSide) {
        throw FormatException(Format("A picture cannot be {0} x {1} pixels", width, height));
    }
}

// stb_image_write may call this many times for one file, so each piece is added at the end.
void Append(void* file, void* data, int size) {
    auto& bytes = *static_cast<Bytes*>(file);
    bytes.insert(bytes.end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

}  // namespace

PixelRect PixelRect::Intersection(const PixelRect& other) const {
    const int x = std::max(X, other.X), y = std::max(Y, other.Y);
    const int right = std::min(X + Width, other.X + other.Width), top = std::min(Y + Height, other.Y + other.Height);
    // Rectangles that do not meet give a size of 0 rather than a negative one: X 0 with Width 4
    // against X 6 with Width 2 gives a right edge of 4, and 4 - 6 becomes 0.
    return {x, y, std::max(right - x, 0), std::max(top - y, 0)};
}

PixelRect PixelRect::Union(const PixelRect& other) const {
    // Without these two returns, the corner of an empty rectangle would stretch the result.
    if (IsEmpty()) return other;
    if (other.IsEmpty()) return *this;
    const int x = std::min(X, other.X), y = std::min(Y, other.Y);
    return {x, y, std::max(X + Width, other.X + other.Width) - x, std::max(Y + Height, other.Y + other.Height) - y};
}

Picture::Picture(int width, int height, Color32 fill) : _width(width), _height(height) {
    CheckSize(width, height);
    _pixels.assign(std::size_t(width) * height, fill);
}

PixelRect Picture::Measure(ByteView file) {
    PixelRect area;
    int channels = 0;
    if (!IsPngOrJpeg(file) ||
        !stbi_info_from_memory(file.data(), int(file.size()), &area.Width, &area.Height, &channels)) {
        throw FormatException("Not a PNG or JPEG picture");
    }
    CheckSize(area.Width, area.Height);
    return area;
}

Picture Picture::Decode(ByteView file) {
    PictureReader reader(file);
    Picture picture(reader.Width(), reader.Height());
    // The file's rows run from the top.
    for (int y = picture._height - 1; y >= 0; --y) {
        // A row has four bytes a pixel in the order of Color32's fields, so it is copied as it
        // stands. In a picture of height 3 the first row goes to y = 2.
        std::ranges::copy(reader.NextRow(),
                          reinterpret_cast<std::uint8_t*>(&picture._pixels[std::size_t(y) * picture._width]));
    }
    return picture;
}

// The state of libpng for one file. It views the file's bytes without owning them, so they must
// outlive the reader.
struct PictureReader::Png {
    ByteView File;
    std::size_t Position = 0;
    png_structp Reader = nullptr;
    png_infop Info = nullptr;
    std::vector<std::uint8_t> Row;

    explicit Png(ByteView file) : File(file) {
        Reader = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &Fail, &Warn);
        if (Reader) Info = png_create_info_struct(Reader);
        if (!Info) {
            // The destructor does not run when the constructor throws.
            png_destroy_read_struct(&Reader, &Info, nullptr);
            throw std::bad_alloc();
        }
        // libpng keeps this address for Read, so the object must not move; the reader holds it by
        // pointer.
        png_set_read_fn(Reader, this, &Read);
    }

    ~Png() { png_destroy_read_struct(&Reader, &Info, nullptr); }

    static void Read(png_structp reader, png_bytep into, png_size_t wanted) {
        Png& self = *static_cast<Png*>(png_get_io_ptr(reader));
        // Position never passes the file's size, so the subtraction cannot wrap round, while
        // adding `wanted` to Position could.
        if (wanted > self.File.size() - self.Position) png_error(reader, "the file ends early");
        std::memcpy(into, self.File.data() + self.Position, wanted);
        self.Position += wanted;
    }

    // libpng requires that its error handler does not return. The jump goes to the latest setjmp,
    // so a method that calls libpng must set its own first: the frame of an earlier one is gone.
    [[noreturn]] static void Fail(png_structp reader, png_const_charp) { png_longjmp(reader, 1); }
    static void Warn(png_structp, png_const_charp) {}
};

PictureReader::PictureReader(ByteView file) : _decoded(nullptr, &stbi_image_free) {
    const PixelRect area = Picture::Measure(file);
    _width = area.Width;
    _height = area.Height;
    if (std::memcmp(file.data(), "\x89PNG", 4) == 0) {
        _png = std::make_unique<Png>(file);
        png_structp reader = _png->Reader;
        png_infop info = _png->Info;
        // An error in the calls below comes back here, and the exception is thrown from this frame
        // instead of through libpng's. `reader` and `info` keep their values because they are not
        // changed after this line.
        if (setjmp(png_jmpbuf(reader))) throw FormatException("The picture is damaged");
        png_read_info(reader, info);
        // An interlaced file holds its rows in several passes, so it cannot be read once from top
        // to bottom and goes to the whole-picture decoder.
        if (png_get_interlace_type(reader, info) == PNG_INTERLACE_NONE &&
            int(png_get_image_width(reader, info)) == _width && int(png_get_image_height(reader, info)) == _height) {
            // As the whole-picture decoder gives them: eight bits a channel, with opaque alpha where there is none.
            png_set_expand(reader);
            png_set_strip_16(reader);
            png_set_gray_to_rgb(reader);
            png_set_filler(reader, 0xFF, PNG_FILLER_AFTER);
            // Has to come after the conversions are chosen and before the row size is asked for,
            // which then counts converted bytes.
            png_read_update_info(reader, info);
            _png->Row.resize(png_get_rowbytes(reader, info));
            if (_png->Row.size() == std::size_t(_width) * 4) return;
        }
        // Without _png, NextRow serves rows from _decoded.
        _png.reset();
    }
    int width = 0, height = 0, channels = 0;
    // The last argument asks for four channels whatever the file has.
    _decoded.reset(stbi_load_from_memory(file.data(), int(file.size()), &width, &height, &channels, 4));
    // NextRow steps through this memory by _width and _height, so another size would make it read
    // the wrong bytes.
    if (!_decoded || width != _width || height != _height) throw FormatException("The picture is damaged");
}

// Stands here because destroying _png needs the full definition of Png, which the header only
// declares.
PictureReader::~PictureReader() = default;

std::span<const std::uint8_t> PictureReader::NextRow() {
    if (_row >= _height) throw InvalidOperationException("The picture has no more rows");
    const std::size_t rowSize = std::size_t(_width) * sizeof(Color32);
    if (_decoded) return {_decoded.get() + std::size_t(_row++) * rowSize, rowSize};

    png_structp reader = _png->Reader;
    if (setjmp(png_jmpbuf(reader))) throw FormatException("The picture is damaged");
    // Each call writes over the same Row, which is why a returned row lasts only until the next
    // one.
    png_read_row(reader, _png->Row.data(), nullptr);
    ++_row;
    return _png->Row;
}

Bytes Picture::EncodePng() const {
    Bytes file;
    // The turned copy is a temporary that lives until the whole condition is evaluated, so its
    // pixels outlast the call. A stride of 0 means rows without gaps.
    if (_pixels.empty() || !stbi_write_png_to_func(Append, &file, _width, _height, 4, UpsideDown()._pixels.data(), 0)) {
        throw FormatException("The picture cannot be encoded as PNG");
    }
    return file;
}

// JPEG has no alpha, so that channel is lost.
Bytes Picture::EncodeJpeg(int quality) const {
    Bytes file;
    if (!stbi_write_jpg_to_func(Append, &file, _width, _height, 4, UpsideDown()._pixels.data(), quality)) {
        throw FormatException("The picture cannot be encoded as JPEG");
    }
    return file;
}

void Picture::SavePng(const std::filesystem::path& path) const {
    // A bare file name has no parent, and there is no folder to create.
    if (path.has_parent_path()) Files::CreateFolders(path.parent_path());
    Files::Write(path, EncodePng());
}

void Picture::CopyFrom(const Picture& source, PixelRect block, int x, int y) {
    const int shiftX = x - block.X, shiftY = y - block.Y;
    // Clips to the source and then to this picture, whose area is shifted into the source's
    // coordinates. A block 4 wide from X 0 put at x = -1 shrinks to columns 1 to 3, which land on
    // 0 to 2.
    block = block.Intersection(source.Area()).Intersection({-shiftX, -shiftY, _width, _height});
    if (block.IsEmpty()) return;
    for (int row = block.Y; row < block.Y + block.Height; ++row) {
        std::copy_n(&source._pixels[source.IndexOf(block.X, row)], block.Width, &At(block.X + shiftX, row + shiftY));
    }
}

std::size_t Picture::IndexOf(int x, int y) const {
    // x needs a check of its own: at width 4, (4, 0) would otherwise give index 4, which is pixel
    // (0, 1).
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        throw ArgumentOutOfRangeException(
            Format("Pixel ({0}, {1}) is outside a picture of {2} x {3}", x, y, _width, _height));
    }
    return std::size_t(y) * _width + x;
}

Picture Picture::UpsideDown() const {
    Picture turned(_width, _height);
    for (int y = 0; y < _height; ++y) turned.CopyFrom(*this, {0, y, _width, 1}, 0, _height - 1 - y);
    return turned;
}

}  // namespace Engine
