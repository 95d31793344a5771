/*
 * Keeps pictures in memory, as pixels or as an encoded file, and moves them to the graphics
 * library when they are bound. Changes gather in one rectangle, and Bind allocates storage if
 * there is none and then uploads that rectangle's rows. Pixels are straight in memory and
 * premultiplied on their way up. A set of the textures with graphics memory lets idle ones be
 * released; binding one again allocates it anew and marks all of it as changed. Much of the state
 * is mutable, because drawing and reading a constant texture may decode, upload or drop its
 * pixels.
 */
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <set>

#include "core/io/Files.h"
#include "core/logging/Console.h"
#include "core/types/Describe.h"
#include "engine/scene/Time.h"

namespace Engine {
namespace {

constexpr int c_bandBytes = 256 * 1024;

Picture Chequer(int width, int height) {
    Picture picture(width, height, {40, 40, 40, 255});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Squares of 8 pixels, the one at (0, 0) magenta: x = 8, y = 0 gives the sum 1 and
            // stays dark.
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
        // Adding 127 rounds to the nearest: 200 at opacity 128 gives 25727 / 255 = 100. Opaque
        // pixels would come out unchanged, hence the skip above.
        for (int channel = 0; channel < 3; ++channel) pixel[channel] = (pixel[channel] * pixel[3] + 127) / 255;
    }
}

// Those that hold graphics memory. Never destroyed, since textures may outlive the statics.
std::set<const Texture*>& Uploaded() {
    static auto* s_textures = new std::set<const Texture*>;
    return *s_textures;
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

Texture::Texture(int width, int height, TextureFormat format, std::shared_ptr<const Bytes> pixels)
    : Texture(width, height, format) {
    // The count is multiplied as size_t, so that a large size does not overflow int.
    if (!pixels || pixels->size() != std::size_t(width) * height * BytesPerPixel()) {
        throw ArgumentException("The pixels do not fill the texture");
    }
    _owners = std::move(pixels);
}

Texture::~Texture() {
    // The set holds plain pointers, so a texture must leave it before it dies, or
    // ReleaseUndrawnSince would follow a dangling one.
    Uploaded().erase(this);
}

Shared<Texture> Texture::FromFile(ByteView file) {
    const PixelRect area = Picture::Measure(file);
    auto texture = New<Texture>(area.Width, area.Height);
    texture->_file.assign(file.begin(), file.end());
    texture->Mipmaps = true;
    return texture;
}

Shared<Texture> Texture::OnDisk(std::filesystem::path file) {
    const PixelRect area = Picture::Measure(Files::Read(file));
    auto texture = New<Texture>(area.Width, area.Height);
    texture->_path = std::move(file);
    texture->Mipmaps = true;
    return texture;
}

Shared<Texture> Texture::Placeholder() {
    return New<Texture>(Chequer(32, 32));
}

void Texture::SetPixels(PixelRect area, ByteView bytes) {
    if (_owners) throw InvalidOperationException("The owner of the texture's pixels changes them");
    if (area.IsEmpty()) return;
    const std::size_t rowSize = std::size_t(area.Width) * BytesPerPixel();
    // An area that sticks out is cut by the intersection and so no longer equals itself.
    if (area.Intersection({0, 0, _width, _height}) != area || bytes.size() != rowSize * area.Height) {
        throw ArgumentException("The pixels do not fit the texture");
    }
    // Must come before the file is forgotten: this decodes it, so that the pixels outside the area
    // keep their values.
    Bytes& pixels = Pixels();
    for (int row = 0; row < area.Height; ++row) {
        std::copy_n(&bytes[row * rowSize], rowSize, &pixels[((area.Y + row) * _width + area.X) * BytesPerPixel()]);
    }
    // The file no longer holds these pixels.
    ForgetFile();
    _changed = _changed.Union(area);
    _revision = NextRevision();
}

void Texture::Changed(PixelRect area) {
    // Clipped, since UploadChanges reads the rows of this rectangle without checking them.
    _changed = _changed.Union(area.Intersection({0, 0, _width, _height}));
    _revision = NextRevision();
}

std::uint64_t Texture::NextRevision() {
    static std::atomic<std::uint64_t> s_last = 0;
    // One counter serves all textures, so no two draw the same number; being atomic, it holds
    // across threads too.
    return ++s_last;
}

Picture Texture::ToPicture() const {
    Picture picture(_width, _height);
    if (_format == TextureFormat::Rgba) {
        std::memcpy(picture.Pixels().data(), Shown().data(), Shown().size());
    } else {
        std::ranges::transform(Shown(), picture.Pixels().begin(),
                               [](std::uint8_t alpha) { return Color32{.A = alpha}; });
    }
    return picture;
}

void Texture::Bind() const {
    // Allocate marks the whole texture as changed, so a first bind uploads everything. The binding
    // below must precede UploadChanges, which writes to whichever texture is bound.
    if (!_gpu) Allocate();
    glBindTexture(GL_TEXTURE_2D, _gpu.Name());
    if (!_changed.IsEmpty()) UploadChanges();
    _lastDrawn = Time::PreciseUnscaledNow();
}

void Texture::Release() const {
    Uploaded().erase(this);
    _gpu = Gl::Object();
    // Pending changes can be dropped, because the next Allocate marks everything again.
    _changed = {};
}

void Texture::ReleaseIdle() {
    // At second 12, those last drawn before second 7 are let go.
    ReleaseUndrawnSince(Time::PreciseUnscaledNow() - IdleSeconds);
}

void Texture::ReleaseUndrawnSince(double time) {
    std::erase_if(Uploaded(), [&](const Texture* texture) {
        // One from an earlier context has nothing left to give back.
        if (texture->_gpu && texture->_lastDrawn >= time) return false;
        // Does the work of Release without calling it, since that would erase from the set while
        // it is being walked.
        texture->_gpu = Gl::Object();
        texture->_changed = {};
        return true;
    });
}

void Texture::ReportDamage(const std::exception& error) const {
    Console::LogError("Texture " + Name() + ": " + error.what());
    // The chequer has the texture's full size and four bytes a pixel, which fits because textures
    // from files are made in the default format. Forgetting the file afterwards keeps the damaged
    // one from being decoded and logged again.
    _bytes = BytesOf(Chequer(_width, _height));
    ForgetFile();
}

ByteView Texture::File(Bytes& read) const {
    // For a file on disk the result is a view into `read`, so the caller must keep that buffer for
    // as long as it reads. For one in memory `read` stays untouched.
    if (_path.empty()) return _file;
    read = Files::Read(_path);
    // The rows are copied into storage laid out for the old size, so another size cannot be
    // accepted.
    if (Picture::Measure(read) != PixelRect{0, 0, _width, _height}) throw FormatException("The file has changed size");
    return read;
}

void Texture::ForgetFile() const {
    _file = Bytes();
    _path.clear();
}

ByteView Texture::Shown() const {
    return _owners ? ByteView(*_owners) : ByteView(Pixels());
}

Bytes& Texture::Pixels() const {
    if (_bytes.empty() && HasFile()) {
        try {
            Bytes read;
            PictureReader reader(File(read));
            const std::size_t rowSize = std::size_t(_width) * BytesPerPixel();
            _bytes.resize(rowSize * _height);
            // The file's rows run from the top.
            for (int y = _height - 1; y >= 0; --y) std::ranges::copy(reader.NextRow(), _bytes.begin() + y * rowSize);
        } catch (const std::exception& error) {
            ReportDamage(error);
        }
    }
    // Gives a texture with neither file nor pixels its zeroed, transparent ones. After a decode or
    // the placeholder the size already matches and nothing changes.
    _bytes.resize(std::size_t(_width) * _height * BytesPerPixel());
    return _bytes;
}

void Texture::Allocate() const {
    _gpu = Gl::Object(Gl::Object::Kind::Texture);
    Uploaded().insert(this);
    glBindTexture(GL_TEXTURE_2D, _gpu.Name());
    // One level for each halving down to a single pixel: a longer side of 256 gives 9 levels, 256
    // to 1.
    const int levels = Mipmaps ? int(std::bit_width(unsigned(std::max(_width, _height)))) : 1;
    // This storage cannot change its size or number of levels later, so Mipmaps has to be set
    // before the first draw.
    glTexStorage2D(GL_TEXTURE_2D, levels, _format == TextureFormat::Rgba ? GL_RGBA8 : GL_R8, _width, _height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, Mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
        glTexParameteri(GL_TEXTURE_2D, axis, Repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
    if (_format == TextureFormat::Alpha) {
        for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
            // The single stored channel is read for all four, so an opacity of 0.5 arrives as
            // (0.5, 0.5, 0.5, 0.5). That is white already premultiplied, which is why this format
            // skips Premultiply.
            glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
        }
    }
    _changed = {0, 0, _width, _height};
}

void Texture::UploadChanges() const {
    const PixelRect changed = std::exchange(_changed, {});
    // The default alignment of 4 would expect padding after rows of other lengths, such as the 5
    // bytes of an Alpha texture 5 pixels wide.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // When the file proves damaged, ReportDamage has filled _bytes with the chequer, and the loop
    // below uploads that over any bands already sent.
    if (_bytes.empty() && HasFile() && UploadFile()) return;

    const int rowSize = _width * BytesPerPixel();
    // In bands, so that a large picture needs no second copy of itself.
    const int bandHeight = std::max(c_bandBytes / rowSize, 1);
    // Only the rows of the rectangle count: they go up in full width, so that they lie packed in
    // the buffer.
    for (int y = changed.Y; y < changed.Y + changed.Height; y += bandHeight) {
        const int height = std::min(bandHeight, changed.Y + changed.Height - y);
        const auto first = Shown().begin() + y * rowSize;
        // A copy, because Premultiply works in place and the kept pixels must stay straight.
        Bytes rows(first, first + height * rowSize);
        if (_format == TextureFormat::Rgba) Premultiply(rows);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, _width, height, _format == TextureFormat::Rgba ? GL_RGBA : GL_RED,
                        GL_UNSIGNED_BYTE, rows.data());
    }
    // The smaller levels are made from level 0, so they are stale until this runs after the last
    // band.
    if (Mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    // The graphics library has its own copy, and the file can give the pixels again.
    if (HasFile()) _bytes = Bytes();
}

bool Texture::UploadFile() const {
    // Four bytes a pixel, as textures from files are Rgba.
    const std::size_t rowSize = std::size_t(_width) * 4;
    const int bandHeight = std::max(c_bandBytes / int(rowSize), 1);
    try {
        Bytes read;
        // The reader works on `read` when the file lies on disk, so that buffer is declared
        // outside the loop and lives until the last row.
        PictureReader reader(File(read));
        Bytes band;
        for (int top = 0; top < _height; top += bandHeight) {
            const int height = std::min(bandHeight, _height - top);
            band.resize(height * rowSize);
            // The file's rows run from the top, the texture's from the bottom.
            for (int row = height - 1; row >= 0; --row)
                std::ranges::copy(reader.NextRow(), band.begin() + row * rowSize);
            Premultiply(band);
            // The first band of the file is the top of the picture and goes to the highest rows.
            // With 100 rows in bands of 64, the first lands at row 36 and the second, 36 rows
            // high, at row 0.
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, _height - top - height, _width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                            band.data());
        }
    } catch (const std::exception& error) {
        // Leaves the chequer in _bytes for UploadChanges, which goes on with it after the false.
        ReportDamage(error);
        return false;
    }
    if (Mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return true;
}

}  // namespace Engine
