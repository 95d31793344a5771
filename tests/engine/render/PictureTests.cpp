#include <gmock/gmock.h>

#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "support/engine/HeadlessEngine.h"
#include "support/engine/Pictures.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr Color32 c_red{255, 0, 0, 255}, c_blue{0, 0, 255, 255}, c_veil{10, 200, 30, 77};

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
    const Picture jpeg = Picture::Decode(picture.EncodeJpeg());
    EXPECT_LT(Testing::ColorDistance(jpeg.At(5, 2), c_red), 8);
    EXPECT_LT(Testing::ColorDistance(jpeg.At(5, 30), c_blue), 8);

    picture.At(3, 4) = c_veil;
    EXPECT_TRUE(std::ranges::equal(Picture::Decode(picture.EncodePng()).Pixels(), picture.Pixels()));

    // Made by another program: one pixel wide, white at the top of the file and black below.
    const Picture foreign = Picture::Decode(
        FromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAACCAAAAAC86un7AAAADElEQVR4nGP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC"));
    EXPECT_EQ(foreign.At(0, 1), Color32());
    EXPECT_EQ(foreign.At(0, 0).R, 0);
}

TEST(PictureTest, ABlockCopyIsClippedToBothPictures) {
    Picture target(4, 4);
    target.CopyFrom(RedUnderBlue(), {30, 15, 9, 9}, -1, 2);
    EXPECT_EQ(target.At(0, 2), c_red);
    EXPECT_EQ(target.At(0, 3), c_blue);
    EXPECT_EQ(target.At(1, 2).A, 0);
    EXPECT_EQ(target.At(0, 1).A, 0);
}

TEST(PictureTest, BadFilesAreRefused) {
    const Bytes good = RedUnderBlue().EncodePng();
    Bytes huge = good;
    huge[17] = 1;  // 65,568 pixels wide
    for (const Bytes& file : {Bytes(), ToBytes("GIF89a and so on"), ToBytes(ByteView(good).first(50)), huge}) {
        EXPECT_THROW(Picture::Decode(file), FormatException);
    }
}

using PictureAssetTest = Testing::EngineTest;

TEST_F(PictureAssetTest, ASpriteTakesItsSettingsFromTheFileBesideIt) {
    Headless.AddFiles({{"ui/Frame.png", FileOf(RedUnderBlue())},
                       {"ui/Frame.sprite", R"(<Sprite Border="1 2 3 4" PixelsPerUnit="200" Repeats="true"/>)"}});
    const Shared<Sprite> sprite = Resources::Require<Sprite>("Frame");
    EXPECT_EQ(sprite->Border, Vec4(2, 4, 6, 8));
    EXPECT_EQ(sprite->Area, (Rect{0, 0, 32, 32}));
    EXPECT_EQ(sprite->Texture, Resources::Require<Texture>("Frame"));
    EXPECT_TRUE(sprite->Texture->Repeats);
}

TEST_F(PictureAssetTest, ADamagedFileGivesAnErrorAndAPlaceholder) {
    Headless.AddFiles({{"Junk.png", "junk"}, {"Cut.png", FileOf(RedUnderBlue()).substr(0, 50)}});
    for (const char* name : {"Junk", "Cut"}) {
        EXPECT_EQ(Resources::Require<Texture>(name)->ToPicture().At(0, 0), (Color32{255, 0, 255, 255}));
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(name)));
    }
}

}  // namespace
}  // namespace Engine
