/*
 * Checks pictures in memory, their PNG and JPEG forms, and the sprites and textures made from
 * them. The plain picture tests encode, decode, copy and convert without an engine, while the
 * asset tests put files into a headless engine or a temporary folder and load them from there.
 * Rows count from the bottom, so the decoder has to turn over files, which store the top row
 * first. A damaged file makes the decoder throw, but the asset layer logs one error and hands out
 * a magenta placeholder instead.
 */
#include <gmock/gmock.h>
#include <png.h>

#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "support/core/TemporaryFolder.h"
#include "support/engine/HeadlessEngine.h"
#include "support/engine/Pictures.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr Color32 c_red{255, 0, 0, 255}, c_blue{0, 0, 255, 255}, c_veil{10, 200, 30, 77};

// Blue is copied to rows 16 to 31, the upper half, since y grows upwards. The two halves differ so
// that a picture turned upside down is noticed.
Picture RedUnderBlue() {
    Picture picture(32, 32, c_red);
    picture.CopyFrom(Picture(32, 16, c_blue), {0, 0, 32, 16}, 0, 16);
    return picture;
}

std::string FileOf(const Picture& picture) {
    return std::string(AsText(picture.EncodePng()));
}

TEST(PictureTest, FilesKeepThePixelsTheRightWayUp) {
    Picture picture = RedUnderBlue();
    // JPEG loses detail, so colours are compared by distance, at points well away from the edge
    // between red and blue at row 16.
    const Picture jpeg = Picture::Decode(picture.EncodeJpeg());
    EXPECT_LT(Testing::ColorDistance(jpeg.At(5, 2), c_red), 8);
    EXPECT_LT(Testing::ColorDistance(jpeg.At(5, 30), c_blue), 8);

    // PNG is lossless, so even a translucent pixel must come back exactly, its colour not
    // multiplied by its alpha of 77.
    picture.At(3, 4) = c_veil;
    EXPECT_TRUE(std::ranges::equal(Picture::Decode(picture.EncodePng()).Pixels(), picture.Pixels()));

    // Made by another program: one pixel wide, white at the top of the file and black below.
    const Picture foreign = Picture::Decode(
        FromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAACCAAAAAC86un7AAAADElEQVR4nGP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC"));
    EXPECT_EQ(foreign.At(0, 1), Color32());
    EXPECT_EQ(foreign.At(0, 0).R, 0);
}

/// A PNG file of 2 x 2 pixels in any of the forms that other programs write, from rows of samples that run from the
/// top.
Bytes Png(int colorType, int bitDepth, const std::vector<std::vector<std::uint8_t>>& rows, bool interlaced = false) {
    Bytes file;
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(writer);
    png_set_write_fn(
        writer, &file,
        [](png_structp png, png_bytep data, png_size_t size) {
            // libpng hands over the file in pieces, each of which is appended to the vector whose
            // address was given as the I/O pointer.
            auto& bytes = *static_cast<Bytes*>(png_get_io_ptr(png));
            bytes.insert(bytes.end(), data, data + size);
        },
        nullptr);
    png_set_IHDR(writer, info, 2, 2, bitDepth, colorType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Palette and opacity must be set before png_write_info, which writes them out. The opacity
    // list has one entry for two colours: colour 0 gets alpha 128, and colour 1, beyond the list,
    // counts as opaque.
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        const std::array<png_color, 2> palette{{{200, 100, 0}, {0, 50, 250}}};
        const std::array<png_byte, 1> opacity{128};
        png_set_PLTE(writer, info, palette.data(), palette.size());
        png_set_tRNS(writer, info, opacity.data(), opacity.size(), nullptr);
    }
    png_write_info(writer, info);
    std::vector<png_bytep> pointers;
    // libpng wants pointers that are not const even for writing. They point into the caller's
    // rows, which must therefore stay alive until the image is written.
    for (const auto& row : rows) pointers.push_back(const_cast<png_bytep>(row.data()));
    // Writes every pass of an interlaced picture by itself, so the rows are given once in either
    // case.
    png_write_image(writer, pointers.data());
    png_write_end(writer, nullptr);
    png_destroy_write_struct(&writer, &info);
    return file;
}

TEST(PictureTest, PngFilesOfEveryKindGiveStraightEightBitColour) {
    struct Case {
        const char* Kind;
        Bytes File;
        std::array<Color32, 4> TopLeftTopRightBottomLeftBottomRight;
    };
    const Color32 white{255, 255, 255, 255}, grey{90, 90, 90, 255};
    // The expected colours start with the top row, as the samples do. A sixteen-bit sample takes
    // two bytes, high byte first: 1, 2 is 258 of 65,535, which gives 1 of 255. A grey pixel of
    // alpha 0 must keep its 90, because the colour is straight and not multiplied by alpha.
    const std::vector<Case> cases{
        {"grey", Png(PNG_COLOR_TYPE_GRAY, 8, {{255, 90}, {0, 90}}), {white, grey, {0, 0, 0, 255}, grey}},
        {"grey and alpha",
         Png(PNG_COLOR_TYPE_GRAY_ALPHA, 8, {{255, 255, 90, 0}, {90, 40, 255, 255}}),
         {white, {90, 90, 90, 0}, {90, 90, 90, 40}, white}},
        {"colour",
         Png(PNG_COLOR_TYPE_RGB, 8, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}),
         {Color32{1, 2, 3, 255}, {4, 5, 6, 255}, {7, 8, 9, 255}, {10, 11, 12, 255}}},
        {"sixteen bits",
         Png(PNG_COLOR_TYPE_RGB, 16, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, std::vector<std::uint8_t>(12, 255)}),
         {Color32{1, 3, 5, 255}, {7, 9, 11, 255}, white, white}},
        {"palette",
         Png(PNG_COLOR_TYPE_PALETTE, 8, {{0, 1}, {1, 0}}),
         {Color32{200, 100, 0, 128}, {0, 50, 250, 255}, {0, 50, 250, 255}, {200, 100, 0, 128}}},
        {"interlaced",
         Png(PNG_COLOR_TYPE_RGBA, 8, {{1, 2, 3, 4, 5, 6, 7, 8}, {9, 10, 11, 12, 13, 14, 15, 16}}, true),
         {Color32{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}},
    };
    for (const Case& kind : cases) {
        const Picture picture = Picture::Decode(kind.File);
        // Row 1 is the top one of two, so it is read first to match the order of the expected
        // colours.
        EXPECT_THAT((std::array{picture.At(0, 1), picture.At(1, 1), picture.At(0, 0), picture.At(1, 0)}),
                    testing::ElementsAreArray(kind.TopLeftTopRightBottomLeftBottomRight))
            << kind.Kind;
    }
}

TEST(PictureTest, ABlockCopyIsClippedToBothPictures) {
    Picture target(4, 4);
    // The block starts at column 30, row 15 of a picture 32 wide, so only columns 30 and 31 exist.
    // Column 30 lands at x = -1 and is dropped, and column 31 lands at x = 0. Row 15, red, goes to
    // y = 2 and row 16, blue, to y = 3; the rest falls above the target.
    target.CopyFrom(RedUnderBlue(), {30, 15, 9, 9}, -1, 2);
    EXPECT_EQ(target.At(0, 2), c_red);
    EXPECT_EQ(target.At(0, 3), c_blue);
    EXPECT_EQ(target.At(1, 2).A, 0);
    EXPECT_EQ(target.At(0, 1).A, 0);
}

TEST(PictureTest, AColourChannelGoesToTheNearestByteAndAHalfGoesUp) {
    // The largest float below half a step must still give 0. Adding 0.5 in float and cutting off
    // could round such a value up to 1. The assertion makes sure that the multiplication has not
    // already rounded it to one half.
    const float justUnderHalf = std::nextafter(0.5f / 255, 0.f);
    ASSERT_LT(justUnderHalf * 255, 0.5f);
    // Channels outside 0 to 1 are clamped: -1 gives 0 and 2 gives 255.
    const Color32 color = Color32::From({justUnderHalf, 0.5f / 255, -1, 2});
    EXPECT_EQ(color, (Color32{0, 1, 0, 255}));
    EXPECT_EQ(Color32::From({127.49f / 255, 0.5f, 1, 0}), (Color32{127, 128, 255, 0}));
}

TEST(PictureTest, BadFilesAreRefused) {
    const Bytes good = RedUnderBlue().EncodePng();
    Bytes huge = good;
    // The width is a big-endian number at bytes 16 to 19, after the signature and the chunk's
    // length and type. A 1 in byte 17 adds 65,536 to the 32.
    huge[17] = 1;  // 65,568 pixels wide
    // The first 50 bytes hold the signature and the whole header, 33 bytes together, so that file
    // breaks off only after its size is known.
    for (const Bytes& file : {Bytes(), ToBytes("GIF89a and so on"), ToBytes(ByteView(good).first(50)), huge}) {
        EXPECT_THROW(Picture::Decode(file), FormatException);
    }
}

using PictureAssetTest = Testing::EngineTest;

TEST_F(PictureAssetTest, ASpriteTakesItsSettingsFromTheFileBesideIt) {
    Headless.AddFiles({{"ui/Frame.png", FileOf(RedUnderBlue())},
                       {"ui/Frame.sprite", R"(<Sprite Border="1 2 3 4" PixelsPerUnit="200" Repeats="true"/>)"}});
    const Shared<Sprite> sprite = Resources::Require<Sprite>("Frame");
    // The border comes out at twice the numbers in the settings, with PixelsPerUnit at 200, while
    // the area stays at the picture's 32 x 32 pixels.
    EXPECT_EQ(sprite->Border, Vec4(2, 4, 6, 8));
    EXPECT_EQ(sprite->Area, (Rect{0, 0, 32, 32}));
    EXPECT_EQ(sprite->Texture, Resources::Require<Texture>("Frame"));
    EXPECT_TRUE(sprite->Texture->Repeats);
}

TEST_F(PictureAssetTest, ADamagedFileGivesAnErrorAndAPlaceholder) {
    // Junk fails at its first bytes, whereas Cut has a sound header and fails later. Both must end
    // in the same placeholder.
    Headless.AddFiles({{"Junk.png", "junk"}, {"Cut.png", FileOf(RedUnderBlue()).substr(0, 50)}});
    for (const char* name : {"Junk", "Cut"}) {
        EXPECT_EQ(Resources::Require<Texture>(name)->ToPicture().At(0, 0), (Color32{255, 0, 255, 255}));
        // Exactly one error may be logged for each file, and taking the errors empties the list
        // for the next name.
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(name)));
    }
}

TEST_F(PictureAssetTest, AFileOnDiskIsReadWhenDecodedAndGivesAPlaceholderOnceItChangesSizeOrVanishes) {
    const Testing::TemporaryFolder folder;
    RedUnderBlue().SavePng(folder / "Kept.png");
    EXPECT_TRUE(
        std::ranges::equal(Texture::OnDisk(folder / "Kept.png")->ToPicture().Pixels(), RedUnderBlue().Pixels()));

    Picture(8, 8, c_red).SavePng(folder / "Grown.png");
    // The texture is made while the file is 8 x 8, and the file is then overwritten with one of 32
    // x 32. Pixels are read only in ToPicture, which must notice that the size no longer fits.
    const Shared<Texture> grown = Texture::OnDisk(folder / "Grown.png");
    RedUnderBlue().SavePng(folder / "Grown.png");
    // Has to come before the removal, so that the file exists when the texture is made and is
    // missing when it is decoded.
    const Shared<Texture> gone = Texture::OnDisk(folder / "Kept.png");
    std::filesystem::remove(folder / "Kept.png");
    for (const Shared<Texture>& texture : {grown, gone}) {
        EXPECT_EQ(texture->ToPicture().At(0, 0), (Color32{255, 0, 255, 255}));
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Texture")));
    }
}

}  // namespace
}  // namespace Engine
