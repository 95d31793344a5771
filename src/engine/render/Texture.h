#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "core/Shared.h"
#include "engine/assets/Asset.h"
#include "engine/render/Picture.h"
#include "engine/render/gl/Object.h"

namespace Engine {

enum class TextureFormat {
    Rgba,
    /// One byte a pixel, drawn as white of that opacity.
    Alpha,
};

/// A picture to draw with. It lives in memory and is uploaded when first drawn, so nothing here needs a graphics
/// context. A texture from a file keeps only the file, or where it lies, once it is uploaded, and decodes it again when
/// it is read, drawn in a new context or changed. One that has not been drawn for `IdleSeconds` gives its graphics
/// memory back, and is uploaded again when next drawn. Alpha is straight, rows are counted from the bottom, and (0, 0)
/// is the bottom left corner.
class Texture : public Asset {
public:
    static void Describe(TypeBuilder<Texture>& type);

    /// Of the unscaled clock.
    static constexpr double IdleSeconds = 5;

    /// Wholly transparent.
    explicit Texture(int width = 1, int height = 1, TextureFormat format = TextureFormat::Rgba);
    explicit Texture(const Picture& picture);
    /// Shows pixels that its owner keeps and changes, tightly packed rows in the given format; `Changed` tells it
    /// where.
    Texture(int width, int height, TextureFormat format, std::shared_ptr<const Bytes> pixels);
    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// From a PNG or JPEG file's bytes, with mipmaps. Throws when the header is bad; the pixels are decoded when they
    /// are first needed, and damage found then is logged and drawn as the placeholder.
    static Shared<Texture> FromFile(ByteView file);
    /// Likewise, but the file is read again from disk whenever it is decoded; only its size is kept now.
    static Shared<Texture> OnDisk(std::filesystem::path file);
    /// A chequer that stands out.
    static Shared<Texture> Placeholder();

    int Width() const { return _width; }
    int Height() const { return _height; }
    Vec2 Size() const { return {_width, _height}; }

    /// Takes tightly packed rows in the texture's format. Throws when they do not fill the area or it is not inside, or
    /// when its owner keeps its pixels.
    void SetPixels(PixelRect area, ByteView bytes);
    /// The owner of its pixels has changed that area.
    void Changed(PixelRect area);
    Picture ToPicture() const;
    /// Differs from that of every other texture, and changes with the pixels.
    std::uint64_t Revision() const { return _revision; }

    /// Uploads what has changed and binds the texture to the active unit.
    void Bind() const;
    /// Gives back its graphics memory now, for a large picture that will not be seen for a while. It is uploaded again
    /// when next drawn.
    void Release() const;
    /// Lets go of the graphics memory of those that have been idle too long. Once a frame, in the graphics context.
    static void ReleaseIdle();
    /// Lets go at once of that of those not drawn since that time of the unscaled clock.
    static void ReleaseUndrawnSince(double time);

    /// Both are read when the texture is first drawn.
    bool Repeats = false;
    bool Mipmaps = false;

private:
    int BytesPerPixel() const { return _format == TextureFormat::Rgba ? 4 : 1; }
    /// Logs a damaged file, and becomes the placeholder.
    void ReportDamage(const std::exception& error) const;
    Bytes& Pixels() const;
    /// Its pixels, wherever they are kept.
    ByteView Shown() const;
    void Allocate() const;
    void UploadChanges() const;
    /// Uploads a file that is not decoded as it decodes, a band of rows at a time. False when it is damaged.
    bool UploadFile() const;

    int _width, _height;
    TextureFormat _format;
    mutable Bytes _bytes;
    std::shared_ptr<const Bytes> _owners;
    bool HasFile() const { return !_file.empty() || !_path.empty(); }
    /// The file's bytes, which are read into `read` when it lies on disk. Throws when it cannot be read, or has another
    /// size than before.
    ByteView File(Bytes& read) const;
    void ForgetFile() const;

    /// While the pixels are those of a file: its bytes, or where it lies.
    mutable Bytes _file;
    mutable std::filesystem::path _path;
    mutable PixelRect _changed;
    mutable Gl::Object _gpu;
    mutable double _lastDrawn = 0;
    std::uint64_t _revision = NextRevision();

    static std::uint64_t NextRevision();
};

}  // namespace Engine
